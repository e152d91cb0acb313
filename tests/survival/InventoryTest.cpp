// The inventory and the recipe book: stacks and their icons, the recipe
// checks and deductions, and recipe and item data that names no item.

#include "SurvivalFixture.h"

#include "survival/CollectableObject.h"
#include "survival/CraftBook.h"
#include "survival/Inventory.h"
#include "survival/InventoryIcon.h"

#include "engine/ui/Image.h"
#include "engine/ui/TextLabel.h"
#include "engine/ui/UiRect.h"

#include <gmock/gmock.h>

#include <array>
#include <string>
#include <vector>

namespace test {
namespace {

using Tamberworks::Survival::CollectableObject;
using Tamberworks::Survival::CollectableType;
using Tamberworks::Survival::CraftBook;
using Tamberworks::Survival::CraftBookItems;
using Tamberworks::Survival::CraftType;
using Tamberworks::Survival::Inventory;
using Tamberworks::Survival::InventoryIcon;
using Tamberworks::Survival::InventoryItem;
using ::testing::ElementsAre;

// Tests on the camp scene, where the player object carries both the bag and the recipe book.
// Results are read from the stacks, from the bag's icon list and from the strip on screen, which
// have to agree.
class InventoryTest : public SurvivalTest {
protected:
    void SetUp() override {
        SurvivalTest::SetUp();
        LoadCamp();
    }
    Inventory& Bag() { return At<Inventory>("Player"); }
    CraftBook& Book() { return At<CraftBook>("Player"); }

    // A collectable of this kind and value, as one lying in the world.
    CollectableObject& Item(CollectableType kind, int value, const std::string& image = "") {
        // The object stays in the world after it is collected, so the returned reference remains
        // usable for the rest of the test.
        auto& item = World().CreateObjectWith<CollectableObject>("Loose");
        item.CollectableName = kind;
        item.Value = value;
        item.Description = "found";
        if (!image.empty()) item.ItemImage = World().Assets().Load<engine::Texture>(image);
        return item;
    }
    void Collect(CollectableType kind, int value) {
        // A fatal failure here leaves only this helper; the calling test goes on and fails at its
        // own checks.
        ASSERT_TRUE(Bag().AddItemToInventory(Item(kind, value)));
    }
    void Hold(int wood, int stone, int fish) {
        // The fixed order of wood, stone, fish decides the order of the stacks. A count of 0
        // collects nothing, so that kind has no stack rather than an empty one.
        if (wood) Collect(CollectableType::Wood, wood);
        if (stone) Collect(CollectableType::Stone, stone);
        if (fish) Collect(CollectableType::Fish, fish);
    }

    std::vector<CollectableType> StackKinds() {
        std::vector<CollectableType> kinds;
        for (const auto& stack : Bag().items)
            kinds.push_back(stack.ItemName);
        return kinds;
    }
    // Where the icons sit along the strip, in stack order.
    std::vector<float> IconPlaces() {
        std::vector<float> places;
        for (const auto& icon : Bag().Icons)
            places.push_back(icon->Get<engine::UiRect>()->PivotOffset.x);
        return places;
    }
    // The kinds and count texts of the icons in the strip, in order.
    std::vector<std::string> IconsShown() {
        // Walks the children of the strip itself and not Bag().Icons, so an icon left behind or
        // never attached shows up.
        std::vector<std::string> shown;
        for (engine::Transform* child : Object("UI/Inventory/Scroll").GetTransform().Children()) {
            // A destroyed icon stays a child until the frame ends; skipping it gives what the
            // strip will hold afterwards.
            if (child->Owner().IsDestroying()) continue;
            auto* icon = child->Owner().Get<InventoryIcon>();
            shown.push_back(engine::EnumName(icon->ItemName) + " " + icon->Count->Value);
        }
        return shown;
    }
};

// One wood and one more must make a single stack of 2 whose existing icon changes its text; a new
// kind, 3 stone, adds a second stack and icon at the end.
TEST_F(InventoryTest, CollectingStacksByKindWithOneIconPerStack) {
    ASSERT_TRUE(Bag().AddItemToInventory(Item(CollectableType::Wood, 1, "Icons/Wood")));
    EXPECT_THAT(IconsShown(), ElementsAre("Wood 1"));
    ASSERT_TRUE(Bag().AddItemToInventory(Item(CollectableType::Wood, 1, "Icons/Wood")));
    ASSERT_EQ(Bag().items.size(), 1u);
    EXPECT_EQ(Bag().items[0].ItemCount, 2);
    EXPECT_EQ(Bag().items[0].Description, "found");
    EXPECT_THAT(IconsShown(), ElementsAre("Wood 2")) << "one icon, its label following the stack";

    ASSERT_TRUE(Bag().AddItemToInventory(Item(CollectableType::Stone, 3, "Icons/Stone")));
    EXPECT_THAT(StackKinds(), ElementsAre(CollectableType::Wood, CollectableType::Stone));
    EXPECT_THAT(IconsShown(), ElementsAre("Wood 2", "Stone 3"))
        << "a new stack's icon comes last, with its count";
    ASSERT_EQ(Bag().Icons.size(), 2u);
    auto* stoneIcon = Bag().Icons[1]->Get<InventoryIcon>();
    ASSERT_NE(stoneIcon->ItemSprite->Sprite, nullptr);
    EXPECT_EQ(stoneIcon->ItemSprite->Sprite->ResourcePath, "Icons/Stone") << "the collected object's picture";
}

TEST_F(InventoryTest, StacksAreFoundByKindAndRecordsByIdentity) {
    Hold(2, 5, 0);
    // Index 1 is the stone because Hold collects wood first. It is a reference, so it is the bag's
    // own record; the copy below has equal fields at another address and is not found.
    const InventoryItem& stone = Bag().items[1];
    EXPECT_TRUE(Bag().CheckForItem(stone));
    const InventoryItem copy = stone;
    EXPECT_FALSE(Bag().CheckForItem(copy)) << "an equal record is not one of the stacks";

    InventoryItem need;
    need.ItemName = CollectableType::Stone;
    // The limit is inclusive: 5 held satisfies a need of 5 but not one of 6.
    need.ItemCount = 5;
    EXPECT_TRUE(Bag().CheckForItemWithQuantity(need));
    need.ItemCount = 6;
    EXPECT_FALSE(Bag().CheckForItemWithQuantity(need));
    need.ItemName = CollectableType::Fish;
    // Even a need of 0 is refused for a kind without a stack, so the stack has to exist before
    // counts are compared.
    need.ItemCount = 0;
    EXPECT_FALSE(Bag().CheckForItemWithQuantity(need)) << "no fish stack at all";

    EXPECT_EQ(Bag().GetItemValue(CollectableType::Wood), 2);
    EXPECT_EQ(Bag().GetItemValue(CollectableType::Fish), 0) << "a kind not held counts 0";
}

// The camp's book: Fire needs 3 wood and 2 stone, Fish 1 fish, and a later
// Fire recipe (1 stone) that never counts.
struct RecipeCase {
    const char* Name;
    std::array<int, 3> Held; // wood, stone, fish
    CraftType Craft;
    bool Makeable;
    std::vector<std::string> IconsAfter; // after making it, when makeable
};

// Each row fills the bag, asks the book, and for a makeable craft also carries out the deductions.
// Rows that are not makeable stop after the answer, so their icon list is not looked at.
class Recipes : public InventoryTest, public ::testing::WithParamInterface<RecipeCase> {};

TEST_P(Recipes, TheFirstRecipeCountsAndMakingItTakesItsIngredients) {
    const RecipeCase& c = GetParam();
    Hold(c.Held[0], c.Held[1], c.Held[2]);
    const std::vector<std::string> before = IconsShown();
    EXPECT_EQ(Book().CheckIfMakeable(c.Craft, Bag()), c.Makeable);
    if (!c.Makeable) return;
    Bag().MakeDeductions(c.Craft, Book());
    Step(FrameSeconds); // destroyed icons are gone at the end of the frame
    EXPECT_THAT(IconsShown(), ::testing::ElementsAreArray(c.IconsAfter));
    // Stacks and icons are counted separately, because a used-up stack has to leave both lists or
    // the two would no longer line up.
    EXPECT_EQ(Bag().items.size(), c.IconsAfter.size());
    EXPECT_EQ(Bag().Icons.size(), c.IconsAfter.size());
    // Icons sit 96 apart from 0, so three of them belong at 0, 96 and 192. After a removal the
    // remaining ones must move to the front places and leave no gap.
    std::vector<float> places;
    for (size_t i = 0; i < c.IconsAfter.size(); ++i)
        places.push_back(96.0f * static_cast<float>(i));
    EXPECT_THAT(IconPlaces(), ::testing::ElementsAreArray(places)) << "the rest close up";
}

// Traced for the second row: 4 wood less 3 leaves 1, 5 stone less 2 leaves 3, and the fish is
// untouched. A lone stone would satisfy the later Fire recipe, yet it is refused because the first
// one decides. With 3 wood, 2 stone and 2 fish, both used stacks go and the fish moves up to first
// place.
INSTANTIATE_TEST_SUITE_P(
    InventoryTest, Recipes,
    ::testing::Values(
        RecipeCase{"ExactCountsRemoveTheStacksAndIcons", {3, 2, 0}, CraftType::Fire, true, {}},
        RecipeCase{
            "MoreThanNeededLeavesTheRest", {4, 5, 1}, CraftType::Fire, true, {"Wood 1", "Stone 3", "Fish 1"}},
        RecipeCase{"OneIngredientShortIsNotMakeable", {3, 1, 0}, CraftType::Fire, false, {}},
        RecipeCase{"ALaterRecipeOfTheSameCraftNeverCounts", {0, 1, 0}, CraftType::Fire, false, {}},
        RecipeCase{"ARemovedStackKeepsTheOthersInOrder", {3, 2, 2}, CraftType::Fire, true, {"Fish 2"}},
        RecipeCase{"TheFishRecipe", {1, 0, 1}, CraftType::Fish, true, {"Wood 1"}},
        RecipeCase{"NothingHeld", {0, 0, 0}, CraftType::Fish, false, {}}),
    CaseNameOf());

TEST_F(InventoryTest, ACraftWithoutARecipeIsNotMakeableAndOneWithoutIngredientsAlwaysIs) {
    // A separate, empty book, so the camp's recipes play no part. The bag is empty too: a recipe
    // that asks for nothing has no ingredient that could be missing.
    auto& book = World().CreateObjectWith<CraftBook>("Book");
    EXPECT_FALSE(book.CheckIfMakeable(CraftType::Fire, Bag()));
    EXPECT_TRUE(book.GetRecipe(CraftType::Fire).empty());
    CraftBookItems free;
    free.CraftName = CraftType::Fish;
    book.RecipeBook.push_back(free);
    EXPECT_TRUE(book.CheckIfMakeable(CraftType::Fish, Bag()));
}

// Addresses are compared, not contents: the result points into the book, so it is valid only until
// those vectors change. A size of 2 also shows that the later Fire recipe's stone is not mixed in.
TEST_F(InventoryTest, GetRecipeHandsOutTheBooksOwnRecords) {
    const auto recipe = Book().GetRecipe(CraftType::Fire);
    ASSERT_EQ(recipe.size(), 2u);
    EXPECT_EQ(recipe[0], &Book().RecipeBook[0].ItemsNeeded[0]);
    EXPECT_EQ(recipe[1], &Book().RecipeBook[0].ItemsNeeded[1]);
}

} // namespace
} // namespace test
