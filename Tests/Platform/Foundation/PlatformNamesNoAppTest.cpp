// The platform knows no app: the app's name reaches it at start
// (foundation::Paths::setAppName), so no platform source spells it.

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <string>

TEST(PlatformSources, SpellNoAppName)
{
    // The macro gives the platform's source folder; a wrong path fails here instead of passing
    // with nothing read.
    const std::filesystem::path platform = VELMORA_PLATFORM_DIR;
    ASSERT_TRUE(std::filesystem::is_directory(platform)) << platform;
    int read = 0;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(platform)) {
        const auto extension = entry.path().extension();
        if (!entry.is_regular_file() || (extension != ".cpp" && extension != ".h"))
            continue;
        ++read;
        std::ifstream in(entry.path());
        int number = 0;
        for (std::string line; std::getline(in, line);) {
            ++number;
            // Lower-casing each byte makes any mix of cases match. Passing the byte as unsigned
            // char keeps tolower defined for bytes above 127, as in UTF-8 text.
            std::ranges::transform(line, line.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
            // Each hit is reported with its path, relative to the folder above the platform, and
            // its line number.
            EXPECT_EQ(line.find("velmora"), std::string::npos)
                << std::filesystem::relative(entry.path(), platform.parent_path()).string() << ":" << number;
        }
    }
    // More than 100 files read shows that the walk really reached the sources.
    EXPECT_GT(read, 100) << "the platform's sources were read";
}
