// A shader with named property values (colours, floats, vectors, textures, matrices)
// and a render queue. Materials are shared by reference: a renderer's material()
// makes its own copy on first access, sharedMaterial() is the one it was given.
// Resource materials ("materials/Ring" -> content/materials/Ring.json) are cached.
#pragma once
#include <memory>
#include <string>

#include <nlohmann/json_fwd.hpp>

#include "engine/core/Color.h"
#include "engine/core/MathUtil.h"
#include "engine/render/PropertySheet.h"

namespace eng {

class Shader;
class Texture;

class Material {
 public:
  explicit Material(std::shared_ptr<Shader> shader);
  // By shader name; an unknown name is logged and drawn with the magenta fallback.
  explicit Material(const std::string& shaderName = "Standard");
  // Same shader, queue and property values.
  Material(const Material& other);
  Material& operator=(const Material&) = delete;

  std::string name;
  // Made at run time for one owner: scene and template writes (and so copies) leave
  // it out, and the copy's owner makes its own. Not carried over by copying.
  bool dontSave = false;
  const std::shared_ptr<Shader>& shader() const { return mShader; }
  void SetShader(std::shared_ptr<Shader> shader);
  void SetShader(const std::string& shaderName);
  // The shader name asked for (differs from shader()->name() after a fallback).
  const std::string& shaderName() const { return mShaderName; }
  // The queue set on the material, else the shader's.
  int renderQueue() const;
  void SetRenderQueue(int queue) { mRenderQueue = queue; }
  int passCount() const;

  void SetColor(const std::string& name, const Color& value) { mProps.SetColor(name, value); }
  void SetFloat(const std::string& name, float value) { mProps.SetFloat(name, value); }
  void SetInt(const std::string& name, int value) { mProps.SetFloat(name, static_cast<float>(value)); }
  void SetVector(const std::string& name, const Vec4& value) { mProps.SetVector(name, value); }
  void SetTexture(const std::string& name, std::shared_ptr<Texture> texture) { mProps.SetTexture(name, std::move(texture)); }
  void SetTextureScale(const std::string& name, const Vec2& scale) { mProps.SetTextureScale(name, scale); }
  void SetTextureOffset(const std::string& name, const Vec2& offset) { mProps.SetTextureOffset(name, offset); }
  void SetMatrix(const std::string& name, const Mat4& value) { mProps.SetMatrix(name, value); }
  // Values set on the material, else the shader's declared default, else zero.
  Color GetColor(const std::string& name) const { return ToColor(GetVector(name)); }
  float GetFloat(const std::string& name) const { return GetVector(name).x; }
  int GetInt(const std::string& name) const { return static_cast<int>(GetFloat(name)); }
  Vec4 GetVector(const std::string& name) const;
  std::shared_ptr<Texture> GetTexture(const std::string& name) const;
  Vec2 GetTextureScale(const std::string& name) const;
  Vec2 GetTextureOffset(const std::string& name) const;
  Mat4 GetMatrix(const std::string& name) const;
  // Declared by the shader, or set on this material.
  bool HasProperty(const std::string& name) const;

  // "_Color" and "_MainTex".
  Color color() const { return GetColor("_Color"); }
  void SetColor(const Color& value) { SetColor("_Color", value); }
  std::shared_ptr<Texture> mainTexture() const { return GetTexture("_MainTex"); }
  void SetMainTexture(std::shared_ptr<Texture> texture) { SetTexture("_MainTex", std::move(texture)); }

  void CopyPropertiesFrom(const Material& other);
  const PropertySheet& properties() const { return mProps; }
  // The resource this material was loaded from ("" otherwise).
  const std::string& resourcePath() const { return mResourcePath; }

  // A material resource, cached by its file; null (logged) when missing or malformed.
  static std::shared_ptr<Material> Load(const std::string& path);
  // {"shader": "Standard", "renderQueue": 3000, "_Color": "#d04020", "_MainTex": "art/x",
  //  "_Glossiness": 0.5, "_Offset": [0, 1, 0, 0]}: "#..." strings are colours, other
  // strings textures (a built-in name or a resource path), numbers floats, lists of 2
  // to 4 numbers vectors, of 16 a matrix, {"texture", "scale", "offset"} a tiled texture.
  // Properties may also sit in a "properties" object.
  static std::shared_ptr<Material> FromJson(const nlohmann::json& doc, const std::string& documentName);
  nlohmann::json ToJson() const;

 private:
  void ReadProperty(const std::string& key, const nlohmann::json& value, const std::string& documentName);

  std::shared_ptr<Shader> mShader;
  std::string mShaderName;
  int mRenderQueue = -1;
  PropertySheet mProps;
  std::string mResourcePath;
};

}  // namespace eng
