// Every text the saver shows a person or gives a screen reader, one table
// per language, each text named for where it appears. Names of things
// (the dialog's title "<Ondira>", the credit line, file names, settings keys,
// MCI strings) are no texts for people to read and are not here.
#pragma once

struct UiTexts {
  // The settings dialog's music panel: its title, the three choices, the
  // label of the CD track box.
  const char* MusicGroup;
  const char* MusicCd;
  const char* MusicNone;
  const char* MusicFile;
  const char* RepeatTrack;
  // The settings dialog's buttons.
  const char* MoreWorks;
  const char* Apply;
  const char* Cancel;
  // The Open dialog that chooses the music file: its title and the name of
  // its one filter.
  const char* OpenTitle;
  const char* OpenFilter;
  // Messages.
  const char* MissingEffectProgram;
  const char* UnstorableFileName;
  // The message when the apply button could not save: that the settings
  // were not saved, why, and the file's path after its label.
  const char* SettingsNotSaved;
  const char* FolderNotWritable;
  const char* FileInUse;
  const char* DiskFull;
  const char* NoPermission;
  const char* ReadOnlyFile;
  const char* FileNotWritten;
  const char* FileLabel;
  // What a screen reader announces as a control's default action.
  const char* PressAction;
  const char* CheckAction;
};

enum class UiLanguage { Japanese, English };

// The language for a display language (a Windows LANGID): Japanese for any
// Japanese one, English for every other.
UiLanguage UiLanguageFor(unsigned short displayLanguage);

const UiTexts& TextsIn(UiLanguage language);
