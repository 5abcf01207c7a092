// The one document: the pictures, the long-operation flags and the state the
// frame's lists show. The colour-matching state and its commands grow here.
#pragma once

#include <QStringList>
#include <vector>

#include "app/Document.h"

class CKpImage;

class CPictavonDoc : public CDocument {
 public:
  CPictavonDoc();
  ~CPictavonDoc() override;

  bool OnNewDocument() override;
  // The document file holds nothing.
  void Serialize(QDataStream& stream, bool storing) override;

  // Photo-mosaic tiles (the right bar's tile entries).
  QStringList tileNames;
  std::vector<int> tileUsed;
  std::vector<int> tileUseCount;
  int mosaicRows = 0;

  // A long operation runs; cleared by the abort button.
  int busy = 0;
  // A colour-range auto-save runs.
  int batchSave = 0;

  CKpImage* baseImage = nullptr;
  CKpImage* resultImage = nullptr;
  CKpImage* thirdImage = nullptr;
  unsigned char compositeMode = 0;

  int historyLast = -1;
  int historyPos = -1;
};

extern CPictavonDoc* g_pDoc;
