#pragma once
// Counts the transport's driver threads, which show whether a transport has started.
#include <cstddef>
#include <filesystem>
#include <fstream>
#include <string>

namespace test {

// Driver threads of this process, known by their name.
inline std::size_t driver_threads() {
    std::size_t count = 0;
    for (const auto& task : std::filesystem::directory_iterator("/proc/self/task")) {
        std::ifstream comm(task.path() / "comm");
        std::string name;
        std::getline(comm, name);
        if (name == "tessivar-http") ++count;
    }
    return count;
}

}  // namespace test
