#include "document/PictavonDoc.h"

#include "image/KpImage.h"

CPictavonDoc* g_pDoc = nullptr;

CPictavonDoc::CPictavonDoc() { g_pDoc = this; }

CPictavonDoc::~CPictavonDoc() {
  delete baseImage;
  delete resultImage;
  delete thirdImage;
  baseImage = resultImage = thirdImage = nullptr;
  if (g_pDoc == this) g_pDoc = nullptr;
}

bool CPictavonDoc::OnNewDocument() {
  if (!CDocument::OnNewDocument()) return false;
  g_pDoc = this;
  return true;
}

void CPictavonDoc::Serialize(QDataStream&, bool) {}
