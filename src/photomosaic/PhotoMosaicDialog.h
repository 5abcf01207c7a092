// Dialog 209 "フォトモザイク設定": the mosaic and tile sizes with their
// aspect links and cell total, the colour corrections, how tiles are chosen
// and the best-match weights.
#pragma once

#include <QStringList>

#include "app/Dialog.h"

class QLineEdit;

class CPhotoMosaicDialog : public CDialog {
  Q_OBJECT

 public:
  explicit CPhotoMosaicDialog(QWidget* parent = nullptr);

  // In the order of the template's table; the command fills them.
  int backgroundWidth = 0;
  int backgroundHeight = 0;
  int enlargedWidth = 0;
  int enlargedHeight = 0;
  int frameWidth = 0;
  int frameHeight = 0;
  int tileWidth = 0;
  int tileHeight = 0;
  int keepEnlargedAspect = 0;
  int keepTileAspect = 0;
  int correctTiles = 0;
  int correctBackground = 0;
  int tileSelectMode = -1;
  int usableTileCount = 0;
  int tileCorrection = 0;
  int backgroundCorrection = 0;
  int randomness = 0;
  int weightBlue = 0;
  int weightGreen = 0;
  int weightRed = 0;
  // Tile names by tile number, shown newest first.
  QStringList tileNames;

  static constexpr const char* kCorrectTilesPrompt =
      "色補正の「コマ画像を補正する。」をチェックします。不要ならチェックを外してください。";

 protected:
  void DoDataExchange(CDataExchange* pDX) override;
  bool OnInitDialog() override;

 private:
  // Size edits: the aspect-linked partner, then the cell total.
  void OnChangeEnlarged(bool width);
  void OnChangeTile(bool width);
  void UpdateTotal();
  // The radio rule; prompt false while the dialog opens.
  void OnSelectMethod(bool prompt);
  void ApplyCheckRules();
  int ReadInt(int id) const;
  void WriteInt(int id, int value);

  bool enlargedGuard_ = false;
  bool tileGuard_ = false;
  bool connected_ = false;
};
