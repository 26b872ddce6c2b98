// Generating the content twice gives byte-identical files.
#include <gtest/gtest.h>

#include <spawn.h>
#include <sys/wait.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>

extern char** environ;

namespace fs = std::filesystem;

namespace {

// Success needs both a spawned process and a normal exit with code 0; a generator killed by a
// signal counts as a failure.
bool runGenerator(const std::string& out) {
    const std::string suppressions = PT_RESGEN_ENV;
    const std::string dashOut = "--out";
    std::vector<std::string> env;
    for (char** e = environ; *e; ++e) env.emplace_back(*e);
    if (!suppressions.empty()) env.push_back(suppressions);
    std::vector<char*> envp;
    // These pointers reach into the strings of env, so env must not grow or change from here until
    // the spawn.
    for (auto& e : env) envp.push_back(e.data());
    envp.push_back(nullptr);
    std::string exe = PT_RESGEN, flag = dashOut, dir = out;
    char* argv[] = {exe.data(), flag.data(), dir.data(), nullptr};
    pid_t pid = 0;
    if (posix_spawn(&pid, exe.c_str(), nullptr, nullptr, argv, envp.data()) != 0) return false;
    int status = 0;
    return waitpid(pid, &status, 0) == pid && WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

std::map<std::string, std::string> files(const fs::path& root) {
    std::map<std::string, std::string> out;
    for (const auto& entry : fs::recursive_directory_iterator(root)) {
        if (!entry.is_regular_file()) continue;
        std::ifstream in(entry.path(), std::ios::binary);
        std::ostringstream bytes;
        bytes << in.rdbuf();
        // The key is the path relative to the root, so the same file under "a" and "b" gets the
        // same name.
        out[fs::relative(entry.path(), root).string()] = bytes.str();
    }
    return out;
}

}  // namespace

TEST(Determinism, TwoRunsWriteTheSameBytes) {
    // The process id keeps test processes running side by side out of each other's folders.
    const fs::path base = fs::temp_directory_path() / ("pt-content-" + std::to_string(::getpid()));
    ASSERT_TRUE(runGenerator((base / "a").string()));
    ASSERT_TRUE(runGenerator((base / "b").string()));
    const auto a = files(base / "a"), b = files(base / "b");
    // Both trees are in memory by now, so the folder can go before an assertion ends the test.
    fs::remove_all(base);
    // Without a minimum, two empty trees would compare as equal.
    ASSERT_GT(a.size(), 20u);
    ASSERT_EQ(a.size(), b.size());
    // Equal counts plus every name of a found in b make the name sets equal, so no loop over b is
    // needed.
    for (const auto& [name, bytes] : a) {
        auto it = b.find(name);
        ASSERT_NE(it, b.end()) << name;
        EXPECT_TRUE(bytes == it->second) << name << " differs between runs";
    }
}
