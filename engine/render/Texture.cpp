/*
 * Translates a texture's filter and wrap settings into GL sampler parameters for the texture
 * currently bound, and clears the flag that asked for it.
 */
#include "engine/render/Texture.h"

#include <GLES3/gl3.h>

namespace eng {

void Texture::ApplySampler(bool hasMips) {
  GLint minFilter = GL_LINEAR, magFilter = GL_LINEAR;
  // A minifying filter that reads mip levels leaves a texture without them incomplete, hence the
  // choice by hasMips.
  switch (mFilter) {
    case FilterMode::Point:
      minFilter = hasMips ? GL_NEAREST_MIPMAP_NEAREST : GL_NEAREST;
      magFilter = GL_NEAREST;
      break;
    case FilterMode::Bilinear:
      minFilter = hasMips ? GL_LINEAR_MIPMAP_NEAREST : GL_LINEAR;
      break;
    case FilterMode::Trilinear:
      minFilter = hasMips ? GL_LINEAR_MIPMAP_LINEAR : GL_LINEAR;
      break;
  }
  const GLint wrap = mWrap == WrapMode::Repeat ? GL_REPEAT : GL_CLAMP_TO_EDGE;
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, minFilter);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, magFilter);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, wrap);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, wrap);
  mSamplerDirty = false;
}

}  // namespace eng
