/*
 * Checks how layout groups place and size their children, and how layout elements and size fitters
 * feed into that. A test makes a panel with a group, adds children in layout order and runs a
 * frame, since groups place their children during the frame; every later change of a setting needs
 * another frame before rectangles are read. Sizes reported by a group are computed on request, so
 * the last test runs no frame.
 */
#include "engine/ui/layout_group.h"

#include <gtest/gtest.h>

#include "engine/ui/content_size_fitter.h"
#include "engine/ui/layout_element.h"
#include "engine/ui/text.h"
#include "ui_fixture.h"

namespace ui_test {
namespace {

class LayoutGroups : public UiTest {
 protected:
  // The child's rect in its parent's space (the parent's pivot at the origin).
  static Rect InParent(RectTransform* child) {
    // rect() is measured from the child's own pivot. A 100 by 50 child with a centred pivot has
    // (-50, -25, 100, 50); with its pivot at (-140, 205) in the parent this becomes (-190, 180,
    // 100, 50).
    const Rect r = child->rect();
    const glm::vec2 p = child->PivotPositionInParent();
    return {r.x + p.x, r.y + p.y, r.width, r.height};
  }

  // Puts each group on a canvas of its own. The centred pivot makes the panel's middle the origin,
  // so a 400 by 500 panel spans -200 to 200 by -250 to 250.
  template <class Group>
  Group* MakeGroup(glm::vec2 size) {
    RectTransform* panel = AddRect(MakeCanvas(), "Panel", {0, 0, size.x, size.y});
    panel->pivot = glm::vec2(0.5f);
    return panel->Object().AddComponent<Group>();
  }

  // The centred pivot makes sure that groups allow for the pivot when they place a child. Children
  // are laid out in the order of these calls.
  RectTransform* Child(engine::Component* group, glm::vec2 size) {
    RectTransform* rt = AddRect(group, "Child", {0, 0, size.x, size.y});
    rt->pivot = glm::vec2(0.5f);
    return rt;
  }

  // Gives both axes the same figures, so the helper serves rows and columns. With the default of
  // -1 a child claims no spare room of its own.
  static LayoutElement* Sizes(RectTransform* rt, float min, float preferred, float flexible = -1) {
    LayoutElement* e = rt->Object().AddComponent<LayoutElement>();
    e->minHeight = e->minWidth = min;
    e->preferredHeight = e->preferredWidth = preferred;
    e->flexibleHeight = e->flexibleWidth = flexible;
    return e;
  }
};

TEST_F(LayoutGroups, AColumnStacksChildrenFromTheTopWithPaddingAndSpacing) {
  auto* column = MakeGroup<VerticalLayoutGroup>({400, 500});
  // 10 at the left and right, 20 at the top and bottom: the children start at x = -200 + 10.
  column->padding = {10, 10, 20, 20};
  column->spacing = 5;
  column->childForceExpandHeight = column->childForceExpandWidth = false;
  RectTransform* a = Child(column, {100, 50});
  RectTransform* b = Child(column, {100, 60});
  // Its height of 999 would push the next child far down if the group counted it.
  RectTransform* hidden = Child(column, {100, 999});
  hidden->Object().SetActive(false);
  RectTransform* c = Child(column, {100, 70});
  Frames(1);
  // The panel spans y -250..250: the first child's top is 20 below the top.
  EXPECT_EQ(InParent(a), (Rect{-190, 180, 100, 50}));
  // One gap of 5 below the first child: 180 - 5 - 60 = 115. The next one follows at 115 - 5 - 70 =
  // 40, with no second gap for the hidden child.
  EXPECT_EQ(InParent(b), (Rect{-190, 115, 100, 60}));
  EXPECT_EQ(InParent(c), (Rect{-190, 40, 100, 70})) << "inactive children take no room";
}

TEST_F(LayoutGroups, ControlledSizesShareSpareRoomByFlexibilityAndShrinkTowardsMinimum) {
  auto* column = MakeGroup<VerticalLayoutGroup>({200, 500});
  // The group now sets the sizes from the layout elements and no longer uses the children's own 10
  // by 10.
  column->childControlHeight = column->childControlWidth = true;
  RectTransform* a = Child(column, {10, 10});
  RectTransform* b = Child(column, {10, 10});
  Sizes(a, 50, 100);
  Sizes(b, 50, 100);
  Frames(1);
  EXPECT_FLOAT_EQ(a->Size().y, 250) << "force expand: 300 spare split evenly";
  EXPECT_FLOAT_EQ(a->Size().x, 200) << "controlled width fills the column";

  column->childForceExpandHeight = false;
  // The weight of 3 only matters against other flexible children. As the only one, b takes all 300
  // spare units on top of its preferred 100.
  b->GetComponent<LayoutElement>()->flexibleHeight = 3;
  Frames(1);
  EXPECT_FLOAT_EQ(a->Size().y, 100);
  EXPECT_FLOAT_EQ(b->Size().y, 400) << "only the flexible child grows";
  EXPECT_FLOAT_EQ(InParent(b).YMax(), 150);

  // 150 lies halfway between the total minimum of 100 and the total preferred 200, so each child
  // gets 50 + 0.5 * 50 = 75.
  column->GetComponent<RectTransform>()->sizeDelta.y = 150;
  Frames(1);
  EXPECT_FLOAT_EQ(a->Size().y, 75) << "halfway between min 100 and preferred 200 in total";
  EXPECT_FLOAT_EQ(b->Size().y, 75);
}

TEST_F(LayoutGroups, ARowAlignsItsChildrenInTheMiddle) {
  auto* row = MakeGroup<HorizontalLayoutGroup>({500, 300});
  row->childAlignment = Alignment::MiddleCenter;
  // Without expansion the two children take 200 of the 500 units and are centred as one block from
  // -100 to 100.
  row->childForceExpandHeight = row->childForceExpandWidth = false;
  row->spacing = 0;
  RectTransform* a = Child(row, {100, 50});
  RectTransform* b = Child(row, {100, 80});
  RectTransform* ignored = Child(row, {100, 50});
  Sizes(ignored, -1, -1)->ignoreLayout = true;
  Frames(1);
  EXPECT_EQ(InParent(a), (Rect{-100, -25, 100, 50}));
  EXPECT_EQ(InParent(b), (Rect{0, -40, 100, 80}));
  // The panel's lower-left corner is (-250, -150), and the child's centred pivot sits on it, which
  // gives (-300, -175).
  EXPECT_EQ(InParent(ignored), (Rect{-300, -175, 100, 50})) << "left at its own anchors";

  // Expanding without controlling sizes centres each child in a wider cell.
  row->childForceExpandWidth = true;
  Frames(1);
  // The cells are 250 wide and start at -250 and 0. A child of 100 leaves 150 free, half of it on
  // each side.
  EXPECT_FLOAT_EQ(InParent(a).x, -250 + 75);
  EXPECT_FLOAT_EQ(InParent(b).x, 0 + 75);
}

TEST_F(LayoutGroups, SizeFittersGrowALabelWithItsTextAndAListWithItsRows) {
  auto* list = MakeGroup<VerticalLayoutGroup>({300, 10});
  list->childControlHeight = list->childControlWidth = true;
  list->childForceExpandHeight = false;
  list->spacing = 10;
  // The fitter sits on the same object as the group and takes its height from the size the group
  // reports, replacing the initial 10.
  list->Object().AddComponent<ContentSizeFitter>()->verticalFit = FitMode::PreferredSize;
  for (int i = 0; i < 3; ++i) Sizes(Child(list, {10, 10}), 0, 40);
  Frames(1);
  EXPECT_FLOAT_EQ(list->GetComponent<RectTransform>()->Size().y, 3 * 40 + 2 * 10);

  // Starts far too narrow for the text, so the label must grow to pass.
  RectTransform* labelRect = AddRect(MakeCanvas(), "Label", {0, 0, 10, 10});
  Text* label = labelRect->Object().AddComponent<Text>();
  label->text = "Grows with me";
  ContentSizeFitter* fitter = labelRect->Object().AddComponent<ContentSizeFitter>();
  fitter->horizontalFit = fitter->verticalFit = FitMode::PreferredSize;
  Frames(1);
  // Compared with the label's own figures, so the test does not depend on the font's measures.
  EXPECT_FLOAT_EQ(labelRect->Size().x, label->PreferredWidth());
  EXPECT_FLOAT_EQ(labelRect->Size().y, label->PreferredHeight());
  // A width that falls short would wrap the text, and the label would need a second line.
  EXPECT_EQ(label->Layout().lineWidths.size(), 1u) << "fitted wide enough for one line";
}

TEST_F(LayoutGroups, AGroupReportsItsChildrensSizesToTheGroupAbove) {
  auto* outer = MakeGroup<VerticalLayoutGroup>({400, 400});
  RectTransform* innerRect = Child(outer, {10, 10});
  auto* inner = innerRect->Object().AddComponent<HorizontalLayoutGroup>();
  inner->padding = {5, 5, 5, 5};
  inner->spacing = 10;
  inner->childControlWidth = inner->childControlHeight = true;
  Sizes(Child(inner, {1, 1}), 20, 60);
  Sizes(Child(inner, {1, 1}), 30, 40);
  // Along the row, padding, children and spacing add up. Across it, as checked last, only the
  // tallest child counts: 5 + 60 + 5.
  EXPECT_FLOAT_EQ(inner->PreferredSize(Axis::Horizontal), 5 + 60 + 10 + 40 + 5);
  EXPECT_FLOAT_EQ(inner->MinSize(Axis::Horizontal), 5 + 20 + 10 + 30 + 5);
  EXPECT_FLOAT_EQ(inner->PreferredSize(Axis::Vertical), 5 + 60 + 5);
}

}  // namespace
}  // namespace ui_test
