// What the web build's test run (WebAssembly under node) cannot do: run
// threads, fork, or hit the desktop file system's name-length limit. Such
// tests say so and skip there.
#pragma once

#include <gtest/gtest.h>

#ifdef __EMSCRIPTEN__
#define BROADSIDE_SKIP_ON_WEB(why) GTEST_SKIP() << "not in the web build: " << why
#else
#define BROADSIDE_SKIP_ON_WEB(why) static_cast<void>(0)
#endif
