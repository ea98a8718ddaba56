// The process-wide operator new replaced by a counting one, which also keeps
// the call stacks of the allocations while tracing.
#include "bench/support/AllocationCounter.h"

// Call stacks are taken where glibc's backtrace is (the desktop builds). The
// web build keeps the script engine's own stack text instead: it names the
// functions when the program is linked with --profiling-funcs, and shows
// them all when node runs with --stack-trace-limit=64. Elsewhere
// allocations are counted only.
#if __has_include(<execinfo.h>) && __has_include(<link.h>) && !defined(__EMSCRIPTEN__)
#define BROADSIDE_TRACE_ALLOCATIONS 1
#include <execinfo.h>
#include <link.h>
#include <unistd.h>
#else
// Defined as 0 instead of left undefined, so the later tests of its value read the same in each
// build.
#define BROADSIDE_TRACE_ALLOCATIONS 0
#endif
#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#endif

#include <algorithm>
#include <atomic>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <map>
#include <new>
#include <string>
#include <vector>

namespace {

// Set up at compile time, so allocations made while other globals are constructed are counted too.
std::atomic<long long> allocations{0};

#if BROADSIDE_TRACE_ALLOCATIONS
// Both limits size static storage: with 8-byte pointers a Trace takes 400 bytes, so 4096 of them
// take about 1.6 MB.
constexpr int kMaxTraces = 4096;
constexpr int kDepth = 48;

struct Trace {
    int tag;
    int depth;
    std::size_t size;
    void* frames[kDepth];
};

// Kept in static storage, so keeping a stack allocates nothing itself.
Trace traces[kMaxTraces];
// Slots handed out, not slots filled: it runs on past kMaxTraces, and readers must cap it.
std::atomic<int> traceCount{0};
std::atomic<bool> tracing{false};
std::atomic<int> currentTag{0};
// Set while this thread takes a stack, because backtrace may itself allocate and come back into
// Count. Being per thread, it does not hide allocations made elsewhere meanwhile.
thread_local bool insideTrace = false;
#elif defined(__EMSCRIPTEN__)
constexpr int kMaxWebTraces = 64;
constexpr int kWebStackBytes = 4096;
// 64 texts of 4096 bytes, 256 KB in all, kept static for the same reason as traces.
char webStacks[kMaxWebTraces][kWebStackBytes];
int webCount = 0;
bool webTracing = false;
bool webInsideTrace = false;
#endif

// Runs ahead of the allocation in the operators below, so a request that then fails is counted as
// well. It must not allocate without a guard flag set, or it would call itself without end.
void Count(std::size_t size) {
    // Relaxed order is enough, as the total guards no other data.
    allocations.fetch_add(1, std::memory_order_relaxed);
#if BROADSIDE_TRACE_ALLOCATIONS
    if (!tracing.load(std::memory_order_relaxed) || insideTrace) return;
    // The atomic step gives each caller a slot of its own, so stacks are written without a lock.
    // After 5000 requests the first 4096 are kept, and the count still reports 5000.
    const int slot = traceCount.fetch_add(1, std::memory_order_relaxed);
    if (slot >= kMaxTraces) return;
    insideTrace = true;
    Trace& t = traces[slot];
    t.tag = currentTag.load(std::memory_order_relaxed);
    t.size = size;
    t.depth = backtrace(t.frames, kDepth);
    insideTrace = false;
#elif defined(__EMSCRIPTEN__)
    (void)size;
    if (!webTracing || webInsideTrace) return;
    const int slot = webCount++;
    if (slot >= kMaxWebTraces) return;
    webInsideTrace = true;
    emscripten_get_callstack(EM_LOG_C_STACK, webStacks[slot], kWebStackBytes);
    webInsideTrace = false;
#else
    (void)size;
#endif
}

#if BROADSIDE_TRACE_ALLOCATIONS
// The program's own file (the loader names it only as "").
std::string ProgramPath() {
    char path[4096];
    const ssize_t length = readlink("/proc/self/exe", path, sizeof path - 1);
    return length > 0 ? std::string(path, static_cast<std::size_t>(length)) : std::string();
}

// The loaded file holding `address`, and the address as that file's own
// (what addr2line reads): less the load bias of a position-independent one.
struct Place {
    std::string file;
    std::uintptr_t offset = 0;
};

// Walks the loaded files until one has a loadable segment around the address. With a bias of
// 0x5000 and a segment at 0x1000, address 0x6234 becomes offset 0x1234. An address found nowhere
// leaves the file name empty, which the caller checks.
Place Locate(void* address) {
    struct Search {
        std::uintptr_t address;
        Place place;
        bool found;
    } search{reinterpret_cast<std::uintptr_t>(address), {}, false};
    dl_iterate_phdr(
        [](dl_phdr_info* info, std::size_t, void* data) {
            auto& s = *static_cast<Search*>(data);
            for (int i = 0; i < info->dlpi_phnum; ++i) {
                const ElfW(Phdr)& h = info->dlpi_phdr[i];
                if (h.p_type != PT_LOAD) continue;
                const std::uintptr_t start = info->dlpi_addr + h.p_vaddr;
                if (s.address < start || s.address >= start + h.p_memsz) continue;
                s.place.file = info->dlpi_name && info->dlpi_name[0] ? info->dlpi_name : ProgramPath();
                s.place.offset = s.address - info->dlpi_addr;
                s.found = true;
                return 1;
            }
            return 0;
        },
        &search);
    return search.place;
}

// "function at file:line", with the functions inlined there before it, for
// each address of one file.
std::map<std::uintptr_t, std::string> Resolve(const std::string& file, const std::vector<std::uintptr_t>& offsets) {
    std::map<std::uintptr_t, std::string> names;
    std::string command = "addr2line -C -f -i -p -e '" + file + "'";
    char hex[32];
    for (std::uintptr_t offset : offsets) {
        std::snprintf(hex, sizeof hex, " 0x%zx", static_cast<std::size_t>(offset));
        command += hex;
    }
    std::FILE* pipe = popen(command.c_str(), "r");
    if (!pipe) return names;
    std::size_t next = 0;
    std::string* current = nullptr;
    char line[4096];
    while (std::fgets(line, sizeof line, pipe)) {
        std::string text(line);
        while (!text.empty() && (text.back() == '\n' || text.back() == '\r')) text.pop_back();
        // With -i and -p an inlined caller follows on a line of its own with this prefix; a line
        // without it begins the answer for the next offset.
        const bool inlinedBy = text.rfind(" (inlined by) ", 0) == 0;
        if (!inlinedBy) {
            if (next >= offsets.size()) break;
            // A map's entries stay where they are as others are added, so the pointer remains good
            // for the lines that follow.
            current = &names[offsets[next++]];
            *current = text;
        } else if (current) {
            *current += "\n        " + text.substr(1);
        }
    }
    pclose(pipe);
    return names;
}

// Drops the folders of each source path before the repository's own.
std::string Shorten(const std::string& text) {
    std::string out;
    std::size_t from = 0;
    // Runs to from == size, so an empty text still yields one empty line.
    while (from <= text.size()) {
        std::size_t to = text.find('\n', from);
        if (to == std::string::npos) to = text.size();
        std::string line = text.substr(from, to - from);
        if (const std::size_t at = line.rfind(" at /"); at != std::string::npos) {
            for (const char* root : {"/engine/", "/game/", "/app/", "/bench/", "/tests/", "/include/c++/"}) {
                if (const std::size_t r = line.find(root, at); r != std::string::npos) {
                    // Cuts from the path's first slash through the one before the folder: "f at
                    // /home/x/engine/a.cpp:3" becomes "f at engine/a.cpp:3".
                    line.erase(at + 4, r + 1 - (at + 4));
                    break;
                }
            }
        }
        out += (from ? "\n" : "") + line;
        from = to + 1;
    }
    return out;
}

// Of each run of the standard library's own inlined frames, only the last:
// the call the code made (push_back, a string's operator+).
std::string WithoutLibraryInsides(const std::string& text) {
    std::vector<std::string> lines;
    for (std::size_t from = 0; from <= text.size();) {
        std::size_t to = text.find('\n', from);
        if (to == std::string::npos) to = text.size();
        lines.push_back(text.substr(from, to - from));
        from = to + 1;
    }
    auto inLibrary = [](const std::string& line) { return line.find("/include/c++/") != std::string::npos; };
    std::string out;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        // Frames run from the innermost outward, so a library line is dropped while another
        // follows it, leaving the outermost of the run.
        if (inLibrary(lines[i]) && i + 1 < lines.size() && inLibrary(lines[i + 1])) continue;
        if (!out.empty()) out += '\n';
        // The first line kept is the frame's own, not an "(inlined by)" one.
        std::string line = lines[i];
        if (out.empty() && line.find("(inlined by) ") != std::string::npos) {
            // 13 is the length of "(inlined by) " with its trailing space.
            line.erase(0, line.find("(inlined by) ") + 13);
        }
        out += out.empty() ? line : "        " + line.substr(line.find_first_not_of(' '));
    }
    return out;
}

#endif

}  // namespace

// Frees are not subtracted, so the difference between two readings is the number of requests made
// in between, by any thread.
long long AllocationCount() { return allocations.load(std::memory_order_relaxed); }

void TraceAllocations(bool on) {
#if BROADSIDE_TRACE_ALLOCATIONS
    if (on) {
        // The first stack taken loads the unwinder; done here, outside the
        // traced allocations.
        void* warm[2];
        // Keeps what this first call allocates out of the traces even if tracing is already on; it
        // still adds to the count.
        insideTrace = true;
        backtrace(warm, 2);
        insideTrace = false;
    }
    tracing.store(on, std::memory_order_relaxed);
#elif defined(__EMSCRIPTEN__)
    webTracing = on;
#else
    (void)on;
#endif
}

// The tag is stored with stacks taken from now on, whichever thread allocates, so a report can
// tell phases apart.
void SetAllocationTag(int tag) {
#if BROADSIDE_TRACE_ALLOCATIONS
    currentTag.store(tag, std::memory_order_relaxed);
#else
    (void)tag;
#endif
}

void PrintAllocationTraces(std::FILE* out) {
#if defined(__EMSCRIPTEN__)
    // Each distinct stack once, with how many times it allocated.
    const int kept = std::min(webCount, kMaxWebTraces);
    std::vector<std::pair<std::string, int>> groups;
    for (int i = 0; i < kept; ++i) {
        const std::string stack(webStacks[i]);
        auto same = std::find_if(groups.begin(), groups.end(), [&](const auto& g) { return g.first == stack; });
        if (same == groups.end()) {
            groups.emplace_back(stack, 1);
        } else {
            ++same->second;
        }
    }
    std::fprintf(out, "%d allocations traced%s, from %zu places\n", webCount,
                 webCount > kMaxWebTraces ? " (the first ones kept)" : "", groups.size());
    for (const auto& [stack, count] : groups) std::fprintf(out, "\n%d allocations\n%s\n", count, stack.c_str());
    std::fflush(out);
    // The next trace fills the slots from the start again.
    webCount = 0;
#elif !BROADSIDE_TRACE_ALLOCATIONS
    std::fprintf(out, "allocations are counted but not traced in this build\n");
#else
    // Building the report allocates, and those requests must not enter the table being read. The
    // former state is put back at the end.
    const bool wasTracing = tracing.exchange(false);
    const int made = traceCount.load();
    const int kept = std::min(made, kMaxTraces);
    // Each distinct stack once, in the order first seen.
    struct Group {
        // Points into the static table, so it stays valid while the vector of groups grows.
        const Trace* first;
        std::vector<const Trace*> all;
    };
    std::vector<Group> groups;
    for (int i = 0; i < kept; ++i) {
        const Trace& t = traces[i];
        // Equal depths are checked first, so the frame comparison stays within both stacks. Size
        // and tag are not compared: one place may allocate different sizes.
        auto same = std::find_if(groups.begin(), groups.end(), [&](const Group& g) {
            return g.first->depth == t.depth && std::equal(t.frames, t.frames + t.depth, g.first->frames);
        });
        if (same == groups.end()) {
            groups.push_back({&t, {&t}});
        } else {
            same->all.push_back(&t);
        }
    }
    // Every return address, less one so it falls in the call, by file.
    std::map<std::string, std::vector<std::uintptr_t>> byFile;
    std::map<void*, Place> places;
    for (const Group& g : groups) {
        for (int f = 0; f < g.first->depth; ++f) {
            void* address = static_cast<char*>(g.first->frames[f]) - 1;
            // Shared outer frames recur in many stacks; each address is located and looked up
            // once.
            if (places.count(address)) continue;
            Place place = Locate(address);
            places[address] = place;
            if (!place.file.empty()) byFile[place.file].push_back(place.offset);
        }
    }
    std::map<std::string, std::map<std::uintptr_t, std::string>> names;
    // One addr2line run for each file instead of one for each address, as starting it is slow.
    for (auto& [file, offsets] : byFile) names[file] = Resolve(file, offsets);

    std::fprintf(out, "%d allocations traced%s, from %zu places\n", made,
                 made > kMaxTraces ? " (the first ones kept)" : "", groups.size());
    for (const Group& g : groups) {
        std::string tags, sizes;
        // Tags and sizes are listed for the first 12 allocations of a group; the count printed
        // beside them covers the whole group.
        for (std::size_t i = 0; i < g.all.size() && i < 12; ++i) {
            tags += (i ? " " : "") + std::to_string(g.all[i]->tag);
            sizes += (i ? " " : "") + std::to_string(g.all[i]->size);
        }
        if (g.all.size() > 12) tags += " ...", sizes += " ...";
        std::fprintf(out, "\n%zu allocations, tags %s, bytes %s\n", g.all.size(), tags.c_str(), sizes.c_str());
        bool pastCounter = false;
        for (int f = 0; f < g.first->depth; ++f) {
            void* address = static_cast<char*>(g.first->frames[f]) - 1;
            const Place& place = places[address];
            std::string text;
            if (auto file = names.find(place.file); file != names.end()) {
                if (auto name = file->second.find(place.offset); name != file->second.end()) text = name->second;
            }
            // Reached when the file is unknown or addr2line gave nothing for the offset.
            if (text.empty()) {
                char raw[64];
                std::snprintf(raw, sizeof raw, "%p", address);
                text = place.file + " " + raw;
            }
            // The counter's own frames say nothing.
            if (!pastCounter) {
                if (text.find("AllocationCounter.cpp") != std::string::npos || text.find("operator new") == 0) continue;
                pastCounter = true;
            }
            // The library frames must be dropped first: they are recognised by "/include/c++/",
            // whose leading slash Shorten cuts away.
            std::fprintf(out, "    %s\n", Shorten(WithoutLibraryInsides(text)).c_str());
            // What lies beyond main is the program's start-up, the same in each stack.
            if (text.find(" main at ") != std::string::npos) break;
        }
    }
    std::fflush(out);
    // Emptied before tracing resumes, so new stacks start at slot 0.
    traceCount.store(0);
    tracing.store(wasTracing);
#endif
}

void* operator new(std::size_t size) {
    Count(size);
    // malloc may return null for zero bytes, but operator new has to return a real pointer, so at
    // least one byte is requested.
    if (void* p = std::malloc(size != 0 ? size : 1)) {
        return p;
    }
    // Running out of memory ends the program here instead of throwing std::bad_alloc.
    std::abort();
}
// Goes through the single-object form, so an array is counted once.
void* operator new[](std::size_t size) { return operator new(size); }
// The standard library asks for some buffers without exceptions
// (std::stable_sort's); they are counted, and freed, the same way.
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
    Count(size);
    // Failure is passed back as null, which callers of this form must expect.
    return std::malloc(size != 0 ? size : 1);
}
void* operator new[](std::size_t size, const std::nothrow_t& tag) noexcept { return operator new(size, tag); }
void operator delete(void* p, const std::nothrow_t&) noexcept { std::free(p); }
void operator delete[](void* p, const std::nothrow_t&) noexcept { std::free(p); }
// Memory here comes from malloc or posix_memalign, and free releases both, so the delete forms can
// share one body. A null pointer is allowed.
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }
// Over-aligned types are allocated apart; counted the same way.
void* operator new(std::size_t size, std::align_val_t align) {
    Count(size);
    void* p = nullptr;
    // posix_memalign accepts no alignment below a pointer's size, so a request for 4 is raised to
    // 8 on a 64-bit system.
    const std::size_t alignment = std::max(static_cast<std::size_t>(align), sizeof(void*));
    // Success is the return value 0; the pointer comes back through p.
    if (posix_memalign(&p, alignment, size != 0 ? size : 1) == 0) return p;
    std::abort();
}
void* operator new[](std::size_t size, std::align_val_t align) { return operator new(size, align); }
void* operator new(std::size_t size, std::align_val_t align, const std::nothrow_t&) noexcept {
    Count(size);
    void* p = nullptr;
    const std::size_t alignment = std::max(static_cast<std::size_t>(align), sizeof(void*));
    // The counterpart for callers that cannot take an abort: a failure gives null.
    return posix_memalign(&p, alignment, size != 0 ? size : 1) == 0 ? p : nullptr;
}
void* operator new[](std::size_t size, std::align_val_t align, const std::nothrow_t& tag) noexcept {
    return operator new(size, align, tag);
}
void operator delete(void* p, std::align_val_t) noexcept { std::free(p); }
void operator delete[](void* p, std::align_val_t) noexcept { std::free(p); }
void operator delete(void* p, std::size_t, std::align_val_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t, std::align_val_t) noexcept { std::free(p); }
void operator delete(void* p, std::align_val_t, const std::nothrow_t&) noexcept { std::free(p); }
void operator delete[](void* p, std::align_val_t, const std::nothrow_t&) noexcept { std::free(p); }
