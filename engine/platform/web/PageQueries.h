// One function the page's scripts may call to ask the game a question:
// broadside_probe("scene") from the browser console or a test. Whoever sets
// the handler decides what it answers.
#pragma once

#include <functional>
#include <string>

namespace engine {

class PageQueries {
public:
    using Handler = std::function<std::string(const std::string& query)>;
    static void SetHandler(Handler handler);
};

}  // namespace engine
