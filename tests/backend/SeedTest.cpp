#include "Bench.h"

#include "backend/Seed.h"

namespace {

using backend::App;
using backend::Snapshot;
using bench::readNow;

// The login stops for good unless every operator node it reads is there, complete and of its type.
TEST(Seed, GivesANewDatabaseEveryOperatorNodeTheLoginReads) {
    bench::ScratchFolder scratch;
    auto options = bench::optionsFor((scratch.path() / "gloptrix.db").string());
    options.seed = backend::readSeed(GLOPTRIX_SOURCE_DIR);
    App app(options);
    const Snapshot server = readNow(app, {"Server"});
    EXPECT_TRUE(server.child("U").child("b").value().isBool());
    EXPECT_FALSE(server.child("U").child("b").value().asBool(true)) << "no maintenance";
    for (const char* line : {"t0", "t1", "t2"})
        EXPECT_TRUE(server.child("U").child(line).value().isText()) << line;
    EXPECT_TRUE(server.child("V").child("a").value().isInteger());
    EXPECT_LE(server.child("V").child("a").value().asInteger(), 1) << "every released version may play";
    EXPECT_EQ(server.child("C").child("a").value(), backend::Value(true));

    const Snapshot comment = readNow(app, {"Comment"});
    EXPECT_TRUE(comment.child("R").exists());
    ASSERT_FALSE(comment.child("Data").children().empty());
    for (const auto& notice : comment.child("Data").children()) {
        const std::string text = notice.child("s").value().asText();
        ASSERT_GE(text.size(), 2u) << notice.key();
        EXPECT_TRUE(text[0] >= '0' && text[0] <= '6') << "a colour digit first: " << text;
        EXPECT_TRUE(notice.child("u").value().isText()) << notice.key();
    }
}

TEST(Seed, ThatIsMissingIsNamed) {
    bench::ScratchFolder scratch;
    EXPECT_THROW(backend::readSeed(scratch.path()), std::runtime_error);
}

} // namespace
