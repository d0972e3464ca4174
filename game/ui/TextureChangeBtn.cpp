/*
 * Remembers the widget's first picture, then swaps between it and `change` on direct calls or on
 * the messages "Press" and "Revert". A sprite takes precedence when the node has both kinds of
 * widget.
 */
#include "game/ui/TextureChangeBtn.h"

#include "engine/core/Fields.h"
#include "engine/core/Node.h"
#include "engine/render/Texture2D.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/UITexture.h"

namespace game {

ENG_REGISTER(TextureChangeBtn)

void TextureChangeBtn::Describe(eng::FieldVisitor& v) { v.Field("change", change); }

void TextureChangeBtn::Start() {
  // Runs once only: a second pass after an early press would record the pressed picture as the one
  // to go back to.
  if (mStarted) return;
  mStarted = true;
  mSprite = node()->GetComponent<eng::Sprite>();
  mTex = node()->GetComponent<eng::UITexture>();
  if (eng::Sprite* s = mSprite.get()) {
    mOrigin = s->spriteName();
  } else if (eng::UITexture* t = mTex.get()) {
    mOrigin = t->textureName();
  }
}

bool TextureChangeBtn::OnMessage(const std::string& method, const std::string&) {
  if (method == "Press") {
    Press();
  } else if (method == "Revert") {
    Revert();
  } else {
    return false;
  }
  return true;
}

void TextureChangeBtn::Press() { Show(change); }

void TextureChangeBtn::Revert() { Show(mOrigin); }

void TextureChangeBtn::Show(const std::string& picture) {
  Start();  // a press may arrive before the first frame
  if (eng::Sprite* s = mSprite.get()) {
    s->SetSpriteName(picture);
    s->MakePixelPerfect();
  } else if (eng::UITexture* t = mTex.get()) {
    t->SetTextureName(picture);
    // A texture that fails to load leaves the widget at its previous size.
    if (auto tex = eng::Texture2D::Load(picture)) {
      t->SetSize(static_cast<float>(tex->width()), static_cast<float>(tex->height()));
    }
  }
}

}  // namespace game
