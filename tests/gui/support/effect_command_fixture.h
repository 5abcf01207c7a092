// A fixture for end-to-end tests of effect commands: the program started with
// a picture, the picture a kernel chain makes of it, and dialogs of a class
// answered.
#pragma once

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "history_fixture.h"

namespace kptest {

// s written n times.
inline std::string Repeat(const std::string& s, int n) {
  std::string out;
  for (int i = 0; i < n; ++i) out += s;
  return out;
}

class EffectCommandTest : public ShellTest {
 protected:
  explicit EffectCommandTest(int width = 20, int height = 14) : width_(width), height_(height) {}
  void SetUp() override {
    ShellTest::SetUp();
    if (HasFatalFailure()) return;
    SetPictures(width_, height_);
  }
  CPictavonDoc& doc() { return *g_pDoc; }
  CKpImage& base() { return *doc().baseImage; }
  std::vector<BYTE> Picture() { return Bytes(base(), base().pixels); }
  // The current picture after f on a copy of it; with `withSource` the copy's
  // source layer is a copy too, as the standard sequence makes it.
  std::vector<BYTE> Expected(const std::function<void(CKpImage&)>& f, bool withSource = true) {
    auto copy = MakeImage(base().width, base().height, [](int, int) { return Rgb{0, 0, 0}; });
    std::memcpy(copy->pixels, base().pixels, base().LayerBytes());
    if (withSource) copy->CopyPixelsToSrc();
    f(*copy);
    return Bytes(*copy, copy->pixels);
  }
  // The next dialog of class D is set by `set`, then closed with `button`.
  template <class D>
  static void Answer(std::function<void(D*)> set, int button) {
    OnNextModalOf<D>([set, button](D* dialog) {
      set(dialog);
      qobject_cast<QAbstractButton*>(dialog->GetDlgItem(button))->click();
    });
  }

 private:
  int width_;
  int height_;
};

}  // namespace kptest
