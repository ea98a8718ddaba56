// A request for one ad. The game asks for untargeted ads, so a request built
// by the builder carries nothing; keywords can be added for networks that
// use them.
#pragma once

#include <string>
#include <vector>

namespace engine::ads {

class AdRequest {
public:
    class Builder {
    public:
        Builder& AddKeyword(std::string keyword);
        AdRequest Build() const;

    private:
        std::vector<std::string> keywords_;
    };

    const std::vector<std::string>& Keywords() const { return keywords_; }

private:
    std::vector<std::string> keywords_;
};

}  // namespace engine::ads
