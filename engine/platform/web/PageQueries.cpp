// The page's question, exported from the program under a fixed name.
#include "engine/platform/web/PageQueries.h"

#include <emscripten/emscripten.h>

namespace {

engine::PageQueries::Handler& Current() {
    static engine::PageQueries::Handler handler;
    return handler;
}

}  // namespace

extern "C" EMSCRIPTEN_KEEPALIVE const char* broadside_probe(const char* query) {
    static std::string answer;
    answer = Current() ? Current()(query ? query : "") : std::string();
    return answer.c_str();
}

namespace engine {

void PageQueries::SetHandler(Handler handler) { Current() = std::move(handler); }

}  // namespace engine
