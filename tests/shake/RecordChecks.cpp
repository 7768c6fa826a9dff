/*
 * Turns a saved record's JSON, and the JSON tree of the board, into plain sentences about what
 * does not agree. A SavedRecord parses its text once; numbers are then looked up by group and key,
 * and whatever is absent reads as zero. The currency sums, the row counts and the purchase checks
 * are built on that lookup, with prices and display units taken from DataManager. The three checks
 * share no state and return an empty list when nothing is wrong. The purchase check depends on its
 * argument order, the earlier record first.
 */
#include "RecordChecks.h"

#include "State/DataManager.h"

#include <fmt/format.h>

#include <cmath>
#include <functional>
#include <string_view>

namespace {

constexpr std::string_view kMergeButton = "Button_Object_Up_";
// A merged object waits in its row counted as this many plain ones.
constexpr int kWaitingWeight = 10000;
// Spent jewels on automatic merging come back as negative spends while the merge package is owned.
constexpr int kRefundedJewelSpend = 6;

// The result points into the given object, so it is valid only while that document lives
// unchanged. The type test comes first because FindMember may be called on objects only.
const rapidjson::Value* member(const rapidjson::Value& object, std::string_view key) {
    if (!object.IsObject())
        return nullptr;
    // The key value borrows the characters instead of copying them, and the explicit length means
    // the view needs no terminating zero.
    const auto found = object.FindMember(rapidjson::Value(key.data(), static_cast<rapidjson::SizeType>(key.size())));
    return found == object.MemberEnd() ? nullptr : &found->value;
}

// Walks the tree depth first and adds to the caller's counts, which must therefore start at zero.
void countObjects(const rapidjson::Value& node, std::array<int, kGradeCount>& counts) {
    const rapidjson::Value* name = member(node, "name");
    const rapidjson::Value* children = member(node, "children");
    if (name && name->IsString() && std::string_view(name->GetString()) == "Object" && children &&
        children->IsArray()) {
        for (const auto& child : children->GetArray()) {
            const rapidjson::Value* childName = member(child, "name");
            if (!childName || !childName->IsString())
                continue;
            const std::string_view text = childName->GetString();
            if (text.rfind(kMergeButton, 0) == 0) {
                // atoi needs a terminated string, hence the copy: "Button_Object_Up_2" leaves "2"
                // and adds one to counts[2]. The range test below keeps the number a valid index.
                const int grade = std::atoi(std::string(text.substr(kMergeButton.size())).c_str());
                if (grade >= 0 && grade < kGradeCount)
                    ++counts[static_cast<std::size_t>(grade)];
            }
        }
        // The walk ends at an Object, so nothing nested deeper in it is counted again.
        return;
    }
    if (children && children->IsArray())
        for (const auto& child : children->GetArray())
            countObjects(child, counts);
}

// What a price table charges for going from level `from` to level `to`.
double pricesBetween(int from, int to, const std::function<double(int)>& price) {
    // The target level itself is not charged: from 2 to 4 costs price(2) + price(3). When `to` is
    // not above `from` the total is 0.
    double total = 0;
    for (int level = from; level < to; ++level)
        total += price(level);
    return total;
}

// How far ledgers of this lifetime size may have drifted from the balance that was saved with them. Below a
// double's whole numbers they are exact; past them each amount added rounds by up to half a unit in the last place,
// and a run of many million additions stays well within a millionth of the totals.
double ledgerRounding(double lifetime) {
    constexpr double kLargestExactWhole = 9007199254740992.0; // 2^53
    constexpr double kDrift = 1e-6;
    // Ledgers of 1e30 earned and 1e30 spent have a lifetime of 2e30 and may drift by 2e24, while a
    // lifetime of 2300 allows no difference at all.
    return lifetime < kLargestExactWhole ? 0 : lifetime * kDrift;
}

void expectSpent(std::vector<std::string>& faults, const char* what, double spent, double price) {
    // Paying too much is as much a fault as paying too little: 7 force spent with no slot gained
    // is reported as 7 against 0.
    if (spent != price)
        faults.push_back(fmt::format("{}: {:.0f} spent for goods priced {:.0f}", what, spent, price));
}

} // namespace

SavedRecord::SavedRecord(const std::string& json) {
    // A failed parse leaves the document null, so loaded() is false and every number reads as 0.
    document.Parse(json.c_str());
}

double SavedRecord::number(const char* group, const std::string& key) const {
    if (!loaded())
        return 0;
    const rapidjson::Value* part = member(document, group);
    const rapidjson::Value* value = part ? member(*part, key) : nullptr;
    return value && value->IsNumber() ? value->GetDouble() : 0;
}

// `earned` and `spent` are how many entries are read, from g0 and u0 upwards; gold reads g0 to g6
// and u0 to u6.
SavedRecord::Currency SavedRecord::currency(const char* group, int earned, int spent) const {
    Currency saved;
    for (int i = 0; i < earned; ++i) {
        const double entry = number(group, fmt::format("g{}", i));
        saved.ledgers += entry;
        saved.lifetime += std::abs(entry);
    }
    for (int i = 0; i < spent; ++i) {
        const double entry = number(group, fmt::format("u{}", i));
        saved.ledgers -= entry;
        // A refund is a negative spend: an entry of -3 raises the ledgers by 3 and still adds 3 to
        // the lifetime, since it rounds like any other amount.
        saved.lifetime += std::abs(entry);
    }
    const rapidjson::Value* part = loaded() ? member(document, group) : nullptr;
    // Looked up directly because number() would answer 0 both for a missing balance and for a
    // saved balance of 0.
    const rapidjson::Value* balance = part ? member(*part, DataManager::kBalanceKey) : nullptr;
    saved.balanceSaved = balance && balance->IsNumber();
    saved.balance = saved.balanceSaved ? balance->GetDouble() : saved.ledgers;
    return saved;
}

std::array<int, kGradeCount> SavedRecord::objectsPerGrade() const {
    std::array<int, kGradeCount> counts{};
    const int rows = integer("L", "n");
    for (int g = 0; g < rows && g < kGradeCount; ++g) {
        const int saved = integer("L", fmt::format("o{}", g));
        // A saved 10001 in row 1 splits into 10001 % 10000 = 1 object of grade 1 and 10001 / 10000
        // = 1 object of grade 2.
        counts[static_cast<std::size_t>(g)] += saved % kWaitingWeight;
        // The last row has no next grade, so the index must not go past the array.
        if (g + 1 < kGradeCount)
            counts[static_cast<std::size_t>(g + 1)] += saved / kWaitingWeight;
    }
    return counts;
}

std::array<int, kGradeCount> objectsOnBoard(const std::string& treeJson) {
    std::array<int, kGradeCount> counts{};
    rapidjson::Document tree;
    tree.Parse(treeJson.c_str());
    // A tree that does not parse counts as an empty board, which checkObjects then reports against
    // any saved objects.
    if (!tree.HasParseError())
        countObjects(tree, counts);
    return counts;
}

std::vector<std::string> checkBalances(const SavedRecord& record, const std::string& goldText,
                                       const std::string& jewelText) {
    std::vector<std::string> faults;
    // "the saved gold balance is", or in a record without one "the saved gold ledgers add up to".
    const auto saying = [](const char* name, const SavedRecord::Currency& saved) {
        return fmt::format("the saved {} {}", name, saved.balanceSaved ? "balance is" : "ledgers add up to");
    };
    const SavedRecord::Currency gold = record.gold();
    const SavedRecord::Currency jewels = record.jewels();
    for (const auto& [name, saved] :
         {std::pair{"gold", gold}, std::pair{"jewels", jewels}, std::pair{"force", record.force()}}) {
        if (saved.balance < 0)
            faults.push_back(fmt::format("{} {:.0f}", saying(name, saved), saved.balance));
        // Without a saved balance the two figures are the same number, so there is nothing to
        // compare. With one, 1500 earned and 800 spent beside a balance of 900 is a fault, as 700
        // is expected exactly.
        if (saved.balanceSaved && std::abs(saved.ledgers - saved.balance) > ledgerRounding(saved.lifetime))
            faults.push_back(fmt::format("the saved {} ledgers add up to {:.0f} beside a saved balance of {:.0f}", name,
                                         saved.ledgers, saved.balance));
    }
    // The texts to compare arrive with their quotation marks, so the expected text is quoted too.
    const std::string goldShown = fmt::format("\"{}\"", DataManager::getGoldUnit(gold.balance));
    if (goldText != goldShown)
        faults.push_back(
            fmt::format("the top bar shows gold {} while {} {}", goldText, saying("gold", gold), goldShown));
    const std::string jewelsShown = fmt::format("\"{}\"", DataManager::getJewelUnit(jewels.balance));
    if (jewelText != jewelsShown)
        faults.push_back(
            fmt::format("the top bar shows jewels {} while {} {}", jewelText, saying("jewels", jewels), jewelsShown));
    return faults;
}

std::vector<std::string> checkObjects(const SavedRecord& record, const std::string& boardTree) {
    const auto saved = record.objectsPerGrade();
    const auto shown = objectsOnBoard(boardTree);
    // All differing grades go into one sentence, so a wrong board is one fault however many grades
    // differ.
    std::string differences;
    for (int g = 0; g < kGradeCount; ++g) {
        const auto i = static_cast<std::size_t>(g);
        if (saved[i] != shown[i])
            differences += fmt::format(" grade {}: {} on the board, {} saved;", g, shown[i], saved[i]);
    }
    if (differences.empty())
        return {};
    return {"the objects on the board are not the saved row counts:" + differences};
}

std::vector<std::string> checkPurchases(const SavedRecord& before, const SavedRecord& after) {
    std::vector<std::string> faults;
    // An entry missing from the later record reads as 0 and so shows as a ledger that went back if
    // it was above 0 before.
    const auto grew = [&](const char* group, const std::string& key) {
        return after.number(group, key) - before.number(group, key);
    };
    // These counts must stay the same as those in gold(), jewels() and force(), or a ledger goes
    // unchecked here.
    for (const auto& [group, earned, spent] : {std::tuple{"G", 7, 7}, std::tuple{"J", 5, 9}, std::tuple{"F", 5, 3}}) {
        for (int i = 0; i < earned; ++i)
            if (grew(group, fmt::format("g{}", i)) < 0)
                faults.push_back(fmt::format("the ledger {}/g{} went back", group, i));
        for (int i = 0; i < spent; ++i)
            if (grew(group, fmt::format("u{}", i)) < 0 && !(std::string_view(group) == "J" && i == kRefundedJewelSpend))
                faults.push_back(fmt::format("the ledger {}/u{} went back", group, i));
    }

    double skills = 0;
    // All skills are paid from the one ledger u7, so their prices are summed before comparing;
    // going from level 1 to 2 costs the price at 1.
    for (int s = 0; s < kSkillCount; ++s)
        skills += pricesBetween(before.integer("S", std::to_string(s)), after.integer("S", std::to_string(s)),
                                [](int level) { return DataManager::getSkillLevelupPrice(level); });
    expectSpent(faults, "skill levels", grew("J", "u7"), skills);

    expectSpent(faults, "artifact slots", grew("F", "u1"),
                pricesBetween(before.integer("A", "n"), after.integer("A", "n"),
                              [](int bought) { return DataManager::getArtifactOpenPrice(bought); }));
    expectSpent(faults, "album entries", grew("F", "u0"),
                pricesBetween(before.integer("O", "o"), after.integer("O", "o"),
                              [](int entry) { return DataManager::getObjectOpenPrice(entry); }));
    // Only the step from 0 to a level above it is a purchase; a later rise of l2 adds no price
    // here.
    const bool secondBottleBought = before.integer("B", "l2") == 0 && after.integer("B", "l2") > 0;
    expectSpent(faults, "the second bottle", grew("J", "u0"),
                secondBottleBought ? DataManager::getBottleOpenPrice(2) : 0);

    // A rebirth between the two resets the rows, so their levels say nothing of what was paid.
    if (before.integer("O", "n") == after.integer("O", "n")) {
        // A scratch object that serves only to ask for prices; it takes its row count from the
        // later record.
        DataManager board;
        board.gradeNum = after.integer("L", "n");
        double levels = 0;
        // A row that the earlier record did not have yet starts from nothing.
        for (int g = 0; g < board.gradeNum && g < kGradeCount; ++g) {
            const int from = before.integer("L", fmt::format("l{}", g));
            const int to = after.integer("L", fmt::format("l{}", g));
            // A row new to the later record, or one not yet at level 1, cannot have fallen back.
            if (g < before.integer("L", "n") && from >= 1 && to < from)
                faults.push_back(fmt::format("row {} went from level {} back to {} without a rebirth", g, from, to));
            // Level 1 is free: a row going from 0 to 3 is charged for levels 1 and 2 only.
            levels += pricesBetween(std::max(from, 1), to, [&](int level) {
                // The price call takes just the row, so the level has to be set on the scratch
                // object before each call.
                board.gradeLevel[static_cast<std::size_t>(g)] = level;
                return board.getGradeLevelupPrice(g);
            });
        }
        expectSpent(faults, "row levels", grew("G", "u5"), levels);
    }
    return faults;
}
