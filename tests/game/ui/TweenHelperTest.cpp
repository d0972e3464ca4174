/*
 * Tweens started through the helper are stepped frame by frame, and their effect is read from the
 * label or transform they drive. The tests cover the values shown on the way, the start values set
 * before any frame runs, and calls without a target.
 */
#include "game/ui/TweenHelper.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Node.h"
#include "engine/ui/Label.h"
#include "support/UIFixture.h"

namespace {

TEST(TweenHelperTest, DONumberCountsEveryIntegerAtEvenSteps) {
  testsupport::UIFixture ui;
  eng::Node* n = ui.Add(R"({"name": "Count", "components": [{"type": "Label", "text": "x"}]})");
  auto* label = n->GetComponent<eng::Label>();
  game::TweenHelper::DONumber(label, 10, 15, 0.5f);
  std::vector<std::string> shown;
  std::vector<int> changedAtFrame;
  // Forty frames outlast the 0.5 s count, so the final 15 is recorded too. The initial "x" must be
  // gone after the first frame, or it would head the list.
  for (int frame = 1; frame <= 40; ++frame) {
    ui.Frames(1);
    if (shown.empty() || shown.back() != label->text()) {
      shown.push_back(label->text());
      changedAtFrame.push_back(frame);
    }
  }
  EXPECT_EQ(shown, (std::vector<std::string>{"10", "11", "12", "13", "14", "15"}));
  // After the first step the value moves on every 0.1 s (6 frames).
  for (size_t i = 2; i < changedAtFrame.size(); ++i) EXPECT_EQ(changedAtFrame[i] - changedAtFrame[i - 1], 6) << i;
}

TEST(TweenHelperTest, StartValuesApplyAtOnceAndTheMoveKeepsItsDepth) {
  testsupport::UIFixture ui;
  eng::Node* n = ui.Add(R"({"name": "Panel", "position": [5, 6, 7]})");
  eng::Transform* t = n->transform();
  game::TweenHelper::DOScaleBig(t, 0.4f);
  EXPECT_FLOAT_EQ(t->localScale().x, 0.5f);
  // The z of 99 in both vectors must be ignored in favour of the node's own 7.
  game::TweenHelper::DOLocalMoveXYNew(t, eng::Vec3(-100, 50, 99), eng::Vec3(0, 0, 99), 0.2f);
  EXPECT_EQ(t->localPosition(), eng::Vec3(-100, 50, 7));
  ui.Run(0.5f);
  EXPECT_FLOAT_EQ(t->localScale().x, 1.0f);
  EXPECT_EQ(t->localPosition(), eng::Vec3(0, 0, 7));
}

TEST(TweenHelperTest, NullTargetsGiveDeadTweens) {
  testsupport::UIFixture ui;
  EXPECT_FALSE(game::TweenHelper::DOScaleBig(nullptr, 0.4f).IsActive());
  EXPECT_FALSE(game::TweenHelper::DONumber(nullptr, 0, 5, 1).IsActive());
  EXPECT_FALSE(game::TweenHelper::DOAlpha(nullptr, 0, 1, 1).IsActive());
}

}  // namespace
