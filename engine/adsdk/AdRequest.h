// A request for one ad. The game asks for untargeted ads: no keywords, test
// devices or targeting, so a request carries nothing yet. It is built by its
// builder, as the SDK's callers expect.
#pragma once

namespace engine::ads {

class AdRequest {
public:
    class Builder {
    public:
        AdRequest Build() const { return AdRequest{}; }
    };
};

}  // namespace engine::ads
