// Routes the frame's fingers to widgets through the UI cameras.
#pragma once

namespace eng {

class Input;

class UISystem {
 public:
  UISystem();
  ~UISystem();
  void ProcessInput(Input& input);
};

}  // namespace eng
