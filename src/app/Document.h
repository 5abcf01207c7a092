// The framework's document: a title, a path, the new/open/save commands of
// the document file. What a document file holds is up to Serialize.
#pragma once

#include <QString>

#include "app/CmdTarget.h"

class QDataStream;

class CDocument : public CCmdTarget {
 public:
  CDocument();
  ~CDocument() override = default;

  virtual bool OnNewDocument();
  // Opens the file for reading and hands it to Serialize. False (after a
  // message) when the file cannot be read.
  virtual bool OnOpenDocument(const QString& path);
  virtual bool OnSaveDocument(const QString& path);
  // Reads (loading) or writes (storing) the document's data.
  virtual void Serialize(QDataStream& stream, bool storing);

  void SetPathName(const QString& path);
  const QString& GetPathName() const { return pathName_; }
  void SetTitle(const QString& title);
  const QString& GetTitle() const { return title_; }

  // The framework's save commands (57603, 57604).
  void OnFileSave();
  void OnFileSaveAs();

 private:
  bool DoSave(const QString& path);

  QString pathName_;
  QString title_;
};
