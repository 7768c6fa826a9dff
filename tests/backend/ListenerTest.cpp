/*
 * Checks what a value listener is told and in what order: the value at the time it is added, then
 * the changes to its node or below it, whether made by its own App or by another on the same
 * database. Requests are queued, and the reports reach HeardValues when the test delivers them
 * with settle, catchUp or pump. The tests therefore compare whole lists of reports, where a
 * missing, doubled or misplaced one shows. Stores that pass on only the latest value skip the
 * tests that need each change.
 */
#include "Bench.h"

#include "backend/Console.h"

#include <atomic>
#include <chrono>
#include <thread>

namespace {

using backend::App;
using backend::Path;
using backend::Snapshot;
using backend::Value;
using bench::HeardValues;
using bench::optionsFor;
using bench::writeNow;

class Listeners : public bench::StoreTest {};

INSTANTIATE_TEST_SUITE_P(Stores, Listeners, testing::ValuesIn(bench::storeBenches()), bench::benchName);

// Keeps only the values, for comparing in one go. A node that is missing and a node that has only
// children both give a null value, so tests that must tell them apart ask exists() as well.
std::vector<Value> valuesOf(const HeardValues& listener) {
    std::vector<Value> values;
    for (const auto& snapshot : listener.heard)
        values.push_back(snapshot.value());
    return values;
}

TEST_P(Listeners, HearTheCurrentValueFirstThenEachChangeAndTheRemoval) {
    App app(optionsFor(location));
    HeardValues missing;
    HeardValues present;
    writeNow(app, {"Chat", "J_1"}, "first line");
    app.database().addValueListener({"Chat", "J_2"}, &missing);
    app.database().addValueListener({"Chat", "J_1"}, &present);
    app.database().addValueListener({"Chat", "J_1"}, &present); // twice changes nothing
    app.settle();
    // Stops the test here if no report came, since the next lines index the first one.
    ASSERT_EQ(missing.heard.size(), 1u);
    EXPECT_FALSE(missing.heard[0].exists());
    EXPECT_EQ(missing.heard[0].key(), "J_2");

    // Two writes to one node within a turn give two reports; the turn does not merge them. In all,
    // present hears four values: the first line, second, third and the null of the removal.
    app.database().write({"Chat", "J_1"}, "second");
    app.database().write({"Chat", "J_1"}, "third");
    app.endTurn();
    app.database().write({"Chat", "J_1"}, "third"); // no change, no report
    app.database().write({"Chat", "J_2"}, "elsewhere");
    app.database().remove({"Chat", "J_1"});
    app.settle();
    EXPECT_EQ(valuesOf(present), (std::vector<Value>{"first line", "second", "third", Value()}));
    EXPECT_FALSE(present.heard.back().exists());
    EXPECT_EQ(valuesOf(missing), (std::vector<Value>{Value(), "elsewhere"}));
}

TEST_P(Listeners, OnANodeHearChangesBelowIt) {
    App app(optionsFor(location));
    HeardValues comment;
    app.database().addValueListener({"Comment"}, &comment);
    app.database().write({"Comment", "R"}, 1);
    app.database().write({"Comment", "Data", "0", "s"}, "5Rate us");
    app.database().write({"Other"}, 1);
    app.settle();
    // The three reports are the missing node at the start, the write to R and the write far below
    // in Data. The write to Other lies outside and adds none. Each report carries the whole of
    // Comment, so the text is found by walking down from there.
    ASSERT_EQ(comment.heard.size(), 3u);
    EXPECT_EQ(comment.heard[2].child("Data").child("0").child("s").value(), Value("5Rate us"));
}

TEST_P(Listeners, HearNothingOnceRemovedNotEvenReportsAlreadyOnTheirWay) {
    // Set through wake from outside this thread, as the loop below does nothing but sleep and
    // look, hence atomic. It is declared before the App so that it outlives the callback that
    // refers to it.
    std::atomic<bool> answersWaiting = false;
    auto options = optionsFor(location);
    options.wake = [&] { answersWaiting = true; };
    App app(options);
    HeardValues stopped;
    HeardValues kept;
    app.database().addValueListener({"Data", "ABC123", "ID", "t"}, &stopped);
    app.database().addValueListener({"Data", "ABC123", "ID", "t"}, &kept);
    app.settle();
    // The first reports have set the flag already. Clearing it after they are delivered leaves the
    // write below as the one thing to wait for.
    answersWaiting = false;
    app.database().write({"Data", "ABC123", "ID", "t"}, "VEXOR");
    app.endTurn();
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    // Waits without pumping, on purpose: the report must have arrived but not been delivered when
    // the listener is removed. Pumping here would hand it over and leave nothing to test.
    while (!answersWaiting && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    ASSERT_TRUE(answersWaiting);
    app.database().removeValueListener({"Data", "ABC123", "ID", "t"}, &stopped);
    app.settle();
    // The one report is the missing value from the start. The listener that was kept hears VEXOR,
    // which proves that a report was on its way.
    EXPECT_EQ(stopped.heard.size(), 1u);
    EXPECT_EQ(valuesOf(kept), (std::vector<Value>{Value(), "VEXOR"}));
}

TEST_P(Listeners, ABadPathCancelsTheListener) {
    App app(optionsFor(location));
    HeardValues listener;
    // The slash inside the key makes the path invalid. The listener is told so once, through its
    // cancellation, and gets no first value.
    app.database().addValueListener({"Name", "a/b"}, &listener);
    app.settle();
    EXPECT_TRUE(listener.heard.empty());
    EXPECT_EQ(listener.cancelled, (std::vector<backend::Error>{backend::Error::InvalidPath}));
}

TEST_P(Listeners, TwoGamesOnOneDatabaseHearEachOther) {
    App first(optionsFor(location, "first device"));
    App second(optionsFor(location, "second device"));
    HeardValues firstHears;
    HeardValues secondHears;
    first.database().addValueListener({"Chat", "J_1"}, &firstHears);
    second.database().addValueListener({"Chat", "J_1"}, &secondHears);
    first.settle();
    second.settle();

    writeNow(first, {"Chat", "J_1"}, "hello from the first");
    second.catchUp();
    EXPECT_EQ(valuesOf(secondHears), (std::vector<Value>{Value(), "hello from the first"}));

    // Without being asked to catch up, the change still arrives by itself.
    writeNow(second, {"Chat", "J_1"}, "and back");
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    // Three reports are the missing value, the first game's own line and the second game's answer.
    // The loop calls pump and not catchUp, so the change has to come in unasked; the deadline
    // keeps a failure from hanging the run.
    while (firstHears.heard.size() < 3 && std::chrono::steady_clock::now() < deadline) {
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
        first.pump();
    }
    EXPECT_EQ(valuesOf(firstHears), (std::vector<Value>{Value(), "hello from the first", "and back"}));
}

TEST_P(Listeners, HearEachChangeThatAnotherGameMadeNotOnlyItsLatest) {
    if (!GetParam()->hearsEveryChange())
        GTEST_SKIP() << "a cue rereads only the latest value";
    App listening(optionsFor(location, "listening"));
    App chatting(optionsFor(location, "chatting"));
    HeardValues room;
    HeardValues rooms;
    listening.database().addValueListener({"Chat", "J_1"}, &room);
    listening.database().addValueListener({"Chat"}, &rooms);
    listening.settle();
    for (const char* line : {"one", "two", "three"})
        writeNow(chatting, {"Chat", "J_1"}, line);
    // Replaces the whole of Chat in one change, so the listener on Chat hears one report although
    // two children are set.
    backend::Console(location).set("Chat", R"({"J_1":"four","J_2":"elsewhere"})");
    // A plain value in place of the children takes J_1 away, which the listener on it hears as a
    // null. The removal after it changes nothing for J_1 and brings it no further report.
    writeNow(chatting, {"Chat"}, "flat");
    chatting.database().remove({"Chat"});
    chatting.settle();
    listening.catchUp();
    EXPECT_EQ(valuesOf(room), (std::vector<Value>{Value(), "one", "two", "three", "four", Value()}));
    // The seven are the missing node, three lines, the console's change, the flat value and the
    // removal, so index 2 is the line two and index 4 is the console's change.
    ASSERT_EQ(rooms.heard.size(), 7u);
    EXPECT_EQ(rooms.heard[2].child("J_1").value(), Value("two"));
    EXPECT_EQ(rooms.heard[4].child("J_2").value(), Value("elsewhere"));
    EXPECT_EQ(rooms.heard[5], Snapshot("Chat", "flat"));
    EXPECT_FALSE(rooms.heard[6].exists());
}

TEST_P(Listeners, ThatFellFarBehindReadTheirNodesWhole) {
    if (!GetParam()->hearsEveryChange())
        GTEST_SKIP() << "the shared store keeps no log of changes to fall behind";
    App listening(optionsFor(location, "listening"));
    App busy(optionsFor(location, "busy"));
    HeardValues room;
    listening.database().addValueListener({"Chat", "J_1"}, &room);
    listening.settle();
    listening.setOnline(false);
    writeNow(busy, {"Chat", "J_1"}, "early");
    // Nobody listens to this node. The writes only pile up changes after the early one while the
    // listening game is offline.
    for (int index = 0; index < 12000; ++index)
        busy.database().write({"Spam", "n"}, index);
    busy.settle();
    listening.setOnline(true);
    listening.catchUp();
    // The node changed once while the game was away, so exactly one report follows the first,
    // however many changes elsewhere came after it.
    EXPECT_EQ(valuesOf(room), (std::vector<Value>{Value(), "early"}));
}

} // namespace
