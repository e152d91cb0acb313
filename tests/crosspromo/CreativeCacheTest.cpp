// The creative cache's safety rules: which links become paths, what the
// cleaner deletes, and that a store never leaves a torn file.

#include "crosspromo/CreativeCache.h"
#include "crosspromo/TamberUtils.h"

#include "support/ReasonOf.h"
#include "support/TestEngine.h"

#include <gtest/gtest.h>

#include <fstream>

namespace {

namespace fs = std::filesystem;
using Tamberworks::TamberAds::CreativeCache;
using Tamberworks::TamberAds::TamberUtils;

// Counts regular files at every depth below the folder. Folders themselves don't count, and the
// iterator doesn't descend into linked directories unless asked to.
size_t FilesUnder(const fs::path& folder) {
    size_t count = 0;
    for (const auto& entry : fs::recursive_directory_iterator(folder)) {
        if (entry.is_regular_file()) ++count;
    }
    return count;
}

// Sends each link through IsSafeLink, ResolveLink and Store, which must agree: a link is accepted
// by all three or refused by all three.
TEST(CreativeCache, OnlyServerShapedLinksBecomePathsAndNothingIsWrittenOutside) {
    test::TempFolder outer;
    const fs::path root = outer.Path() / "cache";
    fs::create_directories(root);
    const CreativeCache cache(root);
    struct Case {
        std::string link;
        bool safe;
    };
    // An accepted link is a project id, one slash and one file name. The id has no sign or leading
    // zero, and 4294967296, one past the largest unsigned 32-bit value, is refused. The name may
    // have 100 characters but not 101. The row with a null character gives its length, 17, because
    // a plain C string would end at "icon.png" and look safe.
    const Case cases[] = {
        {"101/icon.png", true},
        {"7/still-1_a.jpg", true},
        {"", false},
        {"icon.png", false},
        {"../icon.png", false},
        {"101/../../icon.png", false},
        {"101/..", false},
        {"/etc/passwd", false},
        {"/101/icon.png", false},
        {"C:\\Windows\\icon.png", false},
        {"C:/icon.png", false},
        {"101\\..\\..\\icon.png", false},
        {"101/%2e%2e/icon.png", false},
        {"%2e%2e/101/icon.png", false},
        {std::string("101/icon.png\0.mp4", 17), false},
        {"101/" + std::string(101, 'a'), false},
        {"101/" + std::string(100, 'a'), true},
        {"101//icon.png", false},
        {"101/sub/icon.png", false},
        {"101/.hidden", false},
        {"007/icon.png", false},
        {"-1/icon.png", false},
        {"4294967296/icon.png", false},
    };
    const std::string bytes = "creative";
    for (const Case& c : cases) {
        EXPECT_EQ(CreativeCache::IsSafeLink(c.link), c.safe) << c.link;
        EXPECT_EQ(cache.ResolveLink(c.link).has_value(), c.safe) << c.link;
        // An empty reason means that the store succeeded, so it must be empty for the safe rows
        // and filled for the others.
        const std::string error = test::ReasonOf(cache.Store(c.link, std::as_bytes(std::span<const char>(bytes))));
        EXPECT_EQ(error.empty(), c.safe) << c.link << ": " << error;
    }
    // The two safe links wrote inside the root, and nothing else anywhere.
    EXPECT_EQ(FilesUnder(root), 3u);
    // Counting from the parent folder finds what escaped the root: "101/../../icon.png" below
    // cache would land directly in outer. Three rows are marked safe and have distinct paths,
    // hence three files in both counts.
    EXPECT_EQ(FilesUnder(outer.Path()), 3u);
}

// Covers a second store under the same link, then a project folder that is really a symbolic link
// to a place outside the root.
TEST(CreativeCache, StoreReplacesWholeFilesAndRefusesAProjectFolderThatIsALink) {
    test::TempFolder outer;
    const fs::path root = outer.Path() / "cache";
    const fs::path elsewhere = outer.Path() / "elsewhere";
    fs::create_directories(root);
    fs::create_directories(elsewhere);
    const CreativeCache cache(root);
    const std::string first = "first", second = "second version";
    ASSERT_EQ(test::ReasonOf(cache.Store("5/a.png", std::as_bytes(std::span<const char>(first)))), "");
    ASSERT_EQ(test::ReasonOf(cache.Store("5/a.png", std::as_bytes(std::span<const char>(second)))), "");
    std::ifstream in(root / "5" / "a.png");
    // The whole content is compared, so appended text ("firstsecond version") or a remainder of
    // the first store would fail.
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), second);
    EXPECT_EQ(FilesUnder(root), 1u); // no temporary file left beside it

    // "6/a.png" has the accepted shape, so the text check can't refuse it. Only a look at what is
    // on disk shows that folder 6 leads elsewhere.
    fs::create_directory_symlink(elsewhere, root / "6");
    const engine::Status refused = cache.Store("6/a.png", std::as_bytes(std::span<const char>(first)));
    ASSERT_FALSE(refused);
    EXPECT_EQ(refused.Reason(), "6 is not a folder");
    EXPECT_FALSE(cache.HoldsFile(root / "6" / "a.png"));
    // The refusal must come before any write; a file created through the link would show up here.
    EXPECT_EQ(FilesUnder(elsewhere), 0u);
}

// Deleting needs all of these at once: a real folder, a name that is a canonical project id, and
// an id missing from the promoted set. Everything else in the cache folder has to survive.
TEST(CreativeCache, CleanerDeletesOnlyRealFoldersNamedByCanonicalIdsNotPromoted) {
    test::TempFolder outer;
    const fs::path root = outer.Path() / "cache";
    const fs::path target = outer.Path() / "target";
    fs::create_directories(target);
    std::ofstream(target / "keep.png") << "x";
    struct Entry {
        const char* name;
        enum { Folder, File, LinkToOutside } kind;
        bool deleted;
    };
    // "+43" and "007" could be parsed as numbers, but they aren't the canonical spelling, so they
    // stay even though a folder "43" is deleted. 99999999999 doesn't fit in 32 bits and is left
    // alone as well.
    const Entry entries[] = {
        {"42", Entry::Folder, false},  // promoted
        {"43", Entry::Folder, true},   // no longer promoted
        {"0", Entry::Folder, true},    // a canonical id
        {"007", Entry::Folder, false}, // not how the game names a folder
        {"-1", Entry::Folder, false},  // no project id is negative
        {"+43", Entry::Folder, false}, //
        {"99999999999", Entry::Folder, false},
        {"Unity", Entry::Folder, false}, // not a number
        {"44", Entry::File, false},      // a file, not a folder
        {"45", Entry::LinkToOutside, false},
    };
    for (const Entry& e : entries) {
        const fs::path path = root / e.name;
        fs::create_directories(root);
        if (e.kind == Entry::Folder) {
            fs::create_directories(path);
            std::ofstream(path / "icon.png") << "x";
        } else if (e.kind == Entry::File) {
            std::ofstream(path) << "x";
        } else {
            fs::create_directory_symlink(target, path);
        }
    }
    // Id 7 is promoted but has no folder, which the cleaner must accept without creating or
    // reporting anything.
    const auto deleted = CreativeCache(root).CleanFoldersNotIn({42, 7});
    for (const Entry& e : entries) {
        // symlink_status examines the entry itself. For "45" the question is therefore whether the
        // link still exists, not whether its target does.
        EXPECT_EQ(!fs::exists(fs::symlink_status(root / e.name)), e.deleted) << e.name;
        // The returned list must match the disk: each deleted name appears exactly once and a kept
        // name not at all.
        EXPECT_EQ(std::count(deleted.begin(), deleted.end(), e.name), e.deleted ? 1 : 0) << e.name;
    }
    EXPECT_TRUE(fs::exists(target / "keep.png")); // the link's target is untouched
}

// The limit is seven days in hours and is exclusive: 167.99 is fresh, exactly 168 is not.
TEST(CreativeCache, FreshnessIsUnder168Hours) {
    EXPECT_TRUE(CreativeCache::IsFileFresh(0.0));
    EXPECT_TRUE(CreativeCache::IsFileFresh(167.99));
    EXPECT_FALSE(CreativeCache::IsFileFresh(168.0));
    EXPECT_FALSE(CreativeCache::IsFileFresh(500.0));
}

TEST(TamberUtilsShuffle, EqualSeedsGiveEqualOrdersPinnedForEveryPlatform) {
    std::vector<int> a{0, 1, 2, 3, 4, 5, 6, 7, 8, 9}, b = a;
    TamberUtils::Shuffle(a, 7);
    TamberUtils::Shuffle(b, 7);
    EXPECT_EQ(a, b);
    // The order of seed 0 is fixed by the engine's own generator, not by the
    // standard library: this is what every build and platform must give.
    std::vector<int> pinned{0, 1, 2, 3, 4, 5, 6, 7, 8, 9};
    // A change to the generator or to the way Shuffle draws from it breaks this pinned order, even
    // if equal seeds still agree with each other.
    TamberUtils::Shuffle(pinned, 0);
    EXPECT_EQ(pinned, (std::vector<int>{8, 6, 7, 0, 1, 4, 9, 3, 5, 2}));
    std::vector<int> other{0, 1, 2, 3, 4, 5, 6, 7, 8, 9};
    TamberUtils::Shuffle(other, 1);
    EXPECT_NE(other, pinned);
    std::vector<int> one{5};
    TamberUtils::Shuffle(one, 3);
    EXPECT_EQ(one, std::vector<int>{5});
}

// Labels are cut to one decimal, not rounded: 1099 gives 1.0 rather than 1.1, and 99999 gives
// 99.9, where rounding would give 100.0.
TEST(TamberUtilsRating, LabelsStayWithinOneAndNinetyNinePointNineThousand) {
    EXPECT_EQ(TamberUtils::RatingLabel(1000), "(1.0K)");
    EXPECT_EQ(TamberUtils::RatingLabel(1099), "(1.0K)");
    EXPECT_EQ(TamberUtils::RatingLabel(12345), "(12.3K)");
    EXPECT_EQ(TamberUtils::RatingLabel(99999), "(99.9K)");
    // A fixed seed makes the 2000 draws the same in every run, so a failure can be repeated.
    engine::Random random(3);
    for (int i = 0; i < 2000; ++i) {
        const float fill = TamberUtils::GetAppRatingFill(random);
        EXPECT_GE(fill, 0.85f);
        EXPECT_LE(fill, 0.95f);
        const std::string label = TamberUtils::GetAppRatingValue(random);
        // The shortest label, "(1.0K)", has six characters. This is an ASSERT because the lines
        // below index back from the end and would go out of range on a shorter text.
        ASSERT_GE(label.size(), 6u);
        EXPECT_EQ(label.front(), '(');
        EXPECT_EQ(label.substr(label.size() - 2), "K)");
        EXPECT_EQ(label[label.size() - 4], '.') << label; // always one decimal
        // Drops the opening bracket and the final "K)": "(12.3K)" has seven characters, so four
        // are taken from index 1, giving "12.3".
        const double thousands = std::stod(label.substr(1, label.size() - 3));
        EXPECT_GE(thousands, 1.0);
        EXPECT_LE(thousands, 99.9);
    }
}

} // namespace
