// Designer data that names no item, or asks for what cannot be: reported
// with the object and the field when the scene loads; nothing crashes, and
// nothing is made or collected from it.

#include "SurvivalFixture.h"

#include "survival/CollectableObject.h"
#include "survival/CraftBook.h"
#include "survival/Inventory.h"

#include <gmock/gmock.h>

#include <string>
#include <vector>

namespace test {
namespace {

using Tamberworks::Survival::CollectableObject;
using Tamberworks::Survival::CollectableType;
using Tamberworks::Survival::CraftBook;
using Tamberworks::Survival::CraftType;
using Tamberworks::Survival::Inventory;

// Tests on the BadData scene. They compare whole error lists from the engine's log history, so an
// unexpected extra error fails them as well as a missing one.
class BadData : public SurvivalTest {
protected:
    // Keeps only error lines, in the order they were logged. The texts are copied, so the result
    // outlives a later ClearHistory().
    std::vector<std::string> Errors() {
        std::vector<std::string> found;
        for (const auto& line : engine::Log::History()) {
            if (line.Level == engine::LogLevel::Error) found.push_back(line.Text);
        }
        return found;
    }
};

// ElementsAre also pins the order: seven messages from the book by recipe index, then the two
// collectables. Recipe 4 appears twice because both its craft name and its ingredient are faulty,
// which shows that checking goes on after the first fault in a recipe.
TEST_F(BadData, EachFaultIsReportedWithTheObjectAndTheField) {
    ASSERT_TRUE(Engine().Scenes().ChangeSceneNow("BadData"));
    Step(FrameSeconds); // checked as they start
    // Shared ending of the ingredient faults. A faulty craft name ends differently, since that
    // recipe is not even looked up.
    const std::string never = "; the recipe can never be made";
    EXPECT_THAT(
        Errors(),
        ::testing::ElementsAre(
            "CraftBook on 'Book': RecipeBook.0.ItemsNeeded.1.ItemName names no kind of item (Wood, Stone or "
            "Fish)" +
                never,
            "CraftBook on 'Book': RecipeBook.1.ItemsNeeded.0.ItemCount is -2: a recipe cannot hand materials "
            "back" +
                never,
            "CraftBook on 'Book': RecipeBook.2.ItemsNeeded.1.ItemName lists Wood a second time (first at "
            "ItemsNeeded.0)" +
                never,
            "CraftBook on 'Book': RecipeBook.3.CraftName names nothing that can be made (Fire or Fish); the "
            "recipe "
            "is never used",
            "CraftBook on 'Book': RecipeBook.4.CraftName names nothing that can be made (Fire or Fish); the "
            "recipe "
            "is never used",
            "CraftBook on 'Book': RecipeBook.4.ItemsNeeded.0.ItemName names no kind of item (Wood, Stone or "
            "Fish)" +
                never,
            "CraftBook on 'Book': RecipeBook.5.ItemsNeeded.0.ItemName names no kind of item (Wood, Stone or "
            "Fish)" +
                never,
            "CollectableObject on 'Nugget': CollectableName names no kind of item (Wood, Stone or Fish); it "
            "cannot "
            "be collected",
            "CollectableObject on 'Pebble': CollectableName names no kind of item (Wood, Stone or Fish); it "
            "cannot "
            "be collected"));
    // Further frames must add nothing: the check belongs to the start, not to each update.
    Steps(3, FrameSeconds);
    EXPECT_EQ(Errors().size(), 9u) << "reported once";
}

// The bag holds 50 of every kind, so a refusal can only come from the faulty recipe and not from a
// shortage.
TEST_F(BadData, AFaultyFirstRecipeIsNeverMadeWhateverIsHeld) {
    ASSERT_TRUE(Engine().Scenes().ChangeSceneNow("BadData"));
    auto& book = At<CraftBook>("Book");
    auto& bag = At<Inventory>("Bag");
    for (CollectableType kind : {CollectableType::Wood, CollectableType::Stone, CollectableType::Fish}) {
        auto& plenty = World().CreateObjectWith<CollectableObject>("Plenty");
        // The kind and value are set before the object is offered to the bag, which stacks by
        // exactly these two fields.
        plenty.CollectableName = kind;
        plenty.Value = 50;
        ASSERT_TRUE(bag.AddItemToInventory(plenty));
    }
    EXPECT_FALSE(book.CheckIfMakeable(CraftType::Fire, bag)) << "its first Fire recipe needs gold";
    EXPECT_FALSE(book.CheckIfMakeable(CraftType::Fish, bag)) << "its first Fish recipe would hand fish back";
    // Asks for the deductions although the check has just refused. Subtracting the count of -2
    // blindly would turn 50 fish into 52, and the Fire recipe could take its valid ingredients
    // before reaching the faulty one.
    bag.MakeDeductions(CraftType::Fish, book);
    bag.MakeDeductions(CraftType::Fire, book);
    EXPECT_EQ(bag.GetItemValue(CollectableType::Fish), 50) << "a deduction asked for anyway takes nothing";
    EXPECT_EQ(bag.GetItemValue(CollectableType::Wood), 50);
}

// Starting the scene reports the nugget once already; trying to collect it is a second, separate
// report made by the inventory.
TEST_F(BadData, AnItemOfNoKindIsNotCollected) {
    ASSERT_TRUE(Engine().Scenes().ChangeSceneNow("BadData"));
    Step(FrameSeconds);
    // Drops the messages from loading, so the list below holds just what the refused collection
    // logs.
    engine::Log::ClearHistory();
    auto& bag = At<Inventory>("Bag");
    EXPECT_FALSE(bag.AddItemToInventory(At<CollectableObject>("Nugget")));
    // The refusal must come before a stack is made, or the bag would hold an entry of no kind.
    EXPECT_TRUE(bag.items.empty());
    EXPECT_THAT(Errors(),
                ::testing::ElementsAre("Inventory on 'Bag': 'Nugget' cannot be collected: its "
                                       "CollectableName names no kind of item (Wood, Stone or Fish)"));
}

} // namespace
} // namespace test
