// Saved records at the ends of what their keys can hold, played in the real game: whatever a record says, the game
// loads the levels, counts and times that play can reach, and plays on from them without a fault of its own.
#include "DriveFixture.h"

#include "State/Artifacts.h"
#include "State/Limits.h"

#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>

#include <limits>

namespace {

using Answers = std::vector<std::string>;

class SavedRange : public DriveFixture {
protected:
    // The whole record the game writes for a player with every row, album entry and artifact slot, read back.
    rapidjson::Document wholeRecord() {
        std::vector<std::string> record{sets("L/n", "28"), sets("O/o", "28"), sets("A/n", "50")};
        for (int slot = 1; slot <= kArtifactCount; ++slot)
            record.push_back(sets(fmt::format("A/{}", slot), "0"));
        makeTutoredPlayerWith(record);
        // The next load writes every key the counts above call for.
        const Answers answers = drive({"wait 4", "get Data/$uid/B", "kill"});
        return json(answers[1]);
    }

    // Every integer of the record set to `value`, but the ledgers' amounts, which are no int.
    static void setIntegers(rapidjson::Value& record, int value) {
        for (auto& group : record.GetObject()) {
            const std::string name = group.name.GetString();
            const bool ledger = name == "G" || name == "J" || name == "F";
            for (auto& key : group.value.GetObject()) {
                const char first = key.name.GetString()[0];
                if (key.value.IsInt64() && !(ledger && (first == 'g' || first == 'u')))
                    key.value.SetInt(value);
            }
        }
    }

    static std::string text(const rapidjson::Value& node) {
        rapidjson::StringBuffer buffer;
        rapidjson::Writer<rapidjson::StringBuffer> writer(buffer);
        node.Accept(writer);
        return buffer.GetString();
    }

    std::string errors() const {
        std::ifstream in(folder / "errors.txt");
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }
};

TEST_F(SavedRange, EveryIntegerAtEitherEndOfItsRangeLoadsAndPlaysWithoutAFault) {
    const rapidjson::Document whole = wholeRecord();
    ASSERT_TRUE(whole.IsObject());
    for (const int end : {std::numeric_limits<int>::max(), std::numeric_limits<int>::min()}) {
        SCOPED_TRACE(end);
        rapidjson::Document record;
        record.CopyFrom(whole, record.GetAllocator());
        setIntegers(record, end);
        // The times go as far as a number goes, either way.
        const double far = end > 0 ? 1e300 : -1e300;
        for (const char* time : {"t0", "t1", "t2", "ad"})
            record["S"][time].SetDouble(far);
        record["L"]["ot"].SetDouble(far);
        record["T"]["es"].SetDouble(far);
        // The ledgers keep their amounts, and some money to spend.
        record["G"]["g0"].SetDouble(1e12);
        record["J"]["g0"].SetDouble(1e6);
        record["F"]["g0"].SetDouble(1e6);
        makePlayerWith({"set Data/$uid/B " + text(record)});

        // Income, a merge and a release, every screen with a price or a count, a return and a rebirth.
        const Answers answers = drive({
            "wait 6",
            "tap Panel_Comeback/Button_Close",
            "tap Button_Object_Up_1",
            "wait 3",
            "tap Button_Bottle_0",
            "wait 2",
            "tap Button_Bottom_5",
            "tap Button_Main_1",
            "wait 1",
            "tap Button_Close",
            "tap Button_Bottom_1",
            "wait 1",
            "tap Button_Close",
            "tap Button_Bottom_2",
            "tap Button_Main_1",
            "wait 1",
            "tap Button_Close",
            "tap Button_Top_Option",
            "wait 1",
            "tap Popup_Layer/Button_OK",
            "tap Button_Close",
            "tap Button_Bottom_0",
            "wait 1",
            "tap Button_Close",
            "tap Button_Bottom_4",
            "wait 1",
            "tap Button_Close",
            "wait 30",
            "background",
            "skip 600",
            "foreground",
            "wait 5",
            "tap Panel_Comeback/Button_Close",
            "tap Button_Bottom_3",
            "wait 1",
            "tap Button_Rebirth",
            "wait 1",
            "tap Button_Rebirth_Yes",
            "wait 5",
            "get Data/$uid/B",
            "get Error",
        });
        ASSERT_EQ(answers.size(), 41u);
        EXPECT_EQ(errors().find("runtime error"), std::string::npos) << errors();
        EXPECT_EQ(errors().find("AddressSanitizer"), std::string::npos) << errors();
        EXPECT_EQ(answers[40], "ok null") << "nothing went below zero";
        const auto saved = json(answers[39]);
        ASSERT_TRUE(saved.IsObject()) << answers[39];
        for (const char* ledger : {"G", "J", "F"}) {
            double balance = 0;
            for (const auto& entry : saved[ledger].GetObject())
                if (entry.name.GetString()[0] == 'g')
                    balance += entry.value.GetDouble();
                else if (entry.name.GetString()[0] == 'u')
                    balance -= entry.value.GetDouble();
            EXPECT_GE(balance, 0) << ledger;
        }
        if (end > 0) {
            // The release and the rebirth were counted, at the top of the count.
            EXPECT_EQ(saved["O"]["c"].GetInt(), end);
            EXPECT_EQ(saved["O"]["n"].GetInt(), end);
            EXPECT_EQ(saved["L"]["n"].GetInt(), 1) << "the rebirth started a new board";
        }
    }
}

TEST_F(SavedRange, SavedRowCountsBuildNoMoreThanTheBoardHoldsAndNothingAboveTheLastGrade) {
    const struct {
        const char* what;
        std::vector<std::string> record;
        int objects;
    } cases[] = {
        // Merged objects wait on the first row for the next, as many as the nine places of the board.
        {"a count that never ends", {sets("L/o0", "2147483647")}, 9},
        {"a merged object on the last grade",
         [] {
             auto record = enteredRows(kGradeCount, 3, 0);
             record.insert(record.end(), {sets("E/t", "60"), sets("L/o26", "3"), sets("L/o27", "10000")});
             return record;
         }(),
         3},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        makeTutoredPlayerWith(c.record);
        const Answers answers = drive({"wait 3", "tree ScrollView", "wait 30"});
        EXPECT_EQ(objectsIn(answers[1]), c.objects);
    }
}

} // namespace
