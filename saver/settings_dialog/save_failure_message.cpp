/*
 * Builds the apply-failure message from the run's texts: a heading, a reason for the failure, then
 * the labelled path.
 */
#include "save_failure_message.h"

namespace {

const char* Reason(const UiTexts& texts, SaveFailure failure) {
  switch (failure) {
    case SaveFailure::FolderNotWritable:
      return texts.FolderNotWritable;
    case SaveFailure::FileInUse:
      return texts.FileInUse;
    case SaveFailure::DiskFull:
      return texts.DiskFull;
    case SaveFailure::NoPermission:
      return texts.NoPermission;
    case SaveFailure::ReadOnlyFile:
      return texts.ReadOnlyFile;
    // Any other value, None included, gets the generic could-not-write reason.
    default:
      return texts.FileNotWritten;
  }
}

}  // namespace

std::string SaveFailureMessage(SaveFailure failure, const std::string& path, const UiTexts& texts) {
  // The label is joined straight to the path, so its text carries its own trailing space.
  return std::string(texts.SettingsNotSaved) + "\n" + Reason(texts, failure) + "\n\n" +
         texts.FileLabel + path;
}
