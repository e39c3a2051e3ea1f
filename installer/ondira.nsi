; The Ondira installer: puts the saver and its effect program where the
; Screen Saver settings list them, makes Ondira the current user's saver and
; registers an uninstaller that undoes all of it.
;   makensis -INPUTCHARSET UTF8 -DBUILD_DEFINES=<file> -DOUT_FILE=<file> ondira.nsi
; BUILD_DEFINES comes from the build (installer/build_defines.nsh.in): the
; version, the home page, the programs and the icon.

Unicode true
!include "${BUILD_DEFINES}"
!include MUI2.nsh
!include LogicLib.nsh
!include FileFunc.nsh
!include WinVer.nsh

!define PRODUCT_NAME "Ondira スクリーン セーバー"
!define PUBLISHER "ODR"
!define UNINSTALLER "Ondira-uninstall.exe"
!define UNINSTALL_KEY "Software\Microsoft\Windows\CurrentVersion\Uninstall\Ondira"
!define DESKTOP_KEY "Control Panel\Desktop"
!define SPI_SETSCREENSAVEACTIVE 17
!define SPIF_UPDATEINIFILE_SENDCHANGE 3
!define USERS_SID "S-1-5-32-545"

Name "${PRODUCT_NAME}"
OutFile "${OUT_FILE}"
RequestExecutionLevel admin
SetCompressor /SOLID lzma
ShowInstDetails show
ShowUninstDetails show
BrandingText "Ondira ${VERSION}"

!define MUI_ICON "${ICON}"
!define MUI_UNICON "${ICON}"
!define MUI_WELCOMEPAGE_TEXT "デスクトップが布のようにはためくスクリーン セーバー「Ondira」${VERSION} をインストールします。$\r$\n$\r$\nOndira.scr と Ondira.dll をシステム フォルダーに置き、Ondira を現在のユーザーのスクリーン セーバーにします。設定ファイル Ondira.ini は同じフォルダーに作られ、どのユーザーも書き換えられます。$\r$\n$\r$\n削除は「プログラムの追加と削除」から行えます。"
!define MUI_FINISHPAGE_RUN
!define MUI_FINISHPAGE_RUN_TEXT "スクリーン セーバーの設定を開く"
!define MUI_FINISHPAGE_RUN_FUNCTION OpenScreenSaverSettings

!insertmacro MUI_PAGE_WELCOME
!insertmacro MUI_PAGE_INSTFILES
!insertmacro MUI_PAGE_FINISH
!insertmacro MUI_UNPAGE_CONFIRM
!insertmacro MUI_UNPAGE_INSTFILES
!insertmacro MUI_LANGUAGE "Japanese"

VIProductVersion "${VERSION}.0"
VIAddVersionKey /LANG=${LANG_JAPANESE} "ProductName" "Ondira"
VIAddVersionKey /LANG=${LANG_JAPANESE} "FileDescription" "${PRODUCT_NAME} セットアップ"
VIAddVersionKey /LANG=${LANG_JAPANESE} "FileVersion" "${VERSION}"
VIAddVersionKey /LANG=${LANG_JAPANESE} "ProductVersion" "${VERSION}"
VIAddVersionKey /LANG=${LANG_JAPANESE} "CompanyName" "${PUBLISHER}"
VIAddVersionKey /LANG=${LANG_JAPANESE} "LegalCopyright" "${PUBLISHER}"

; Sets $0 to 1 when `file` exists and a running program keeps it in use
; (it cannot be opened for writing); leaves $0 alone otherwise.
!macro FlagFileInUse file
  ${If} ${FileExists} "${file}"
    ClearErrors
    FileOpen $1 "${file}" a
    ${If} ${Errors}
      StrCpy $0 1
    ${Else}
      FileClose $1
    ${EndIf}
  ${EndIf}
!macroend

; Ends the installer or the uninstaller, before anything is changed, while
; the saver runs: its full-screen run ("Ondira_Main"), its settings dialog
; ("<Ondira>"), or anything that keeps one of the programs in use: a preview
; leaves no window of its own, and the effect's presence window ("Ondira")
; is not looked for, since any window of that title, a folder of that name
; open in Explorer say, would match.
!macro DefineRefuseWhileSaverRuns un
  Function ${un}RefuseWhileSaverRuns
    retry:
    StrCpy $0 0
    FindWindow $1 "" "Ondira_Main"
    ${If} $1 <> 0
      StrCpy $0 1
    ${EndIf}
    FindWindow $1 "" "<Ondira>"
    ${If} $1 <> 0
      StrCpy $0 1
    ${EndIf}
    !insertmacro FlagFileInUse "$INSTDIR\Ondira.scr"
    !insertmacro FlagFileInUse "$INSTDIR\Ondira.dll"
    ${If} $0 = 1
      MessageBox MB_RETRYCANCEL|MB_ICONEXCLAMATION \
        "Ondira が動作中です。スクリーン セーバーとその設定画面を閉じてから「再試行」を押してください。" \
        /SD IDCANCEL IDRETRY retry
      Abort "Ondira が動作中のため、何も変更しませんでした。"
    ${EndIf}
  FunctionEnd
!macroend
!insertmacro DefineRefuseWhileSaverRuns ""
!insertmacro DefineRefuseWhileSaverRuns "un."

; $INSTDIR = the folder the Screen Saver settings list, named as every
; process sees it: on 64-bit Windows the 32-bit system folder (SysWOW64),
; since $SYSDIR reads "system32" inside this 32-bit program and a 64-bit
; process would look for the files there in vain; elsewhere the system folder.
!macro DefineUseRealSystemFolder un
  Function ${un}UseRealSystemFolder
    System::Call 'kernel32::GetSystemWow64DirectoryW(w .r0, i ${NSIS_MAX_STRLEN}) i .r1'
    ${If} $1 = 0
    ${OrIf} $1 == "error"
      StrCpy $INSTDIR $SYSDIR
    ${Else}
      StrCpy $INSTDIR $0
    ${EndIf}
  FunctionEnd
!macroend
!insertmacro DefineUseRealSystemFolder ""
!insertmacro DefineUseRealSystemFolder "un."

Function .onInit
  Call UseRealSystemFolder
FunctionEnd

Function un.onInit
  Call un.UseRealSystemFolder
FunctionEnd

Function OpenScreenSaverSettings
  ${If} ${AtLeastWinVista}
    Exec '"$SYSDIR\control.exe" desk.cpl,,@screensaver'
  ${Else}
    Exec '"$SYSDIR\control.exe" desk.cpl,,1'
  ${EndIf}
FunctionEnd

Section "Install"
  Call RefuseWhileSaverRuns

  ; The two programs, side by side.
  SetOutPath "$INSTDIR"
  File "${PROGRAMS}\Ondira.scr"
  File "${PROGRAMS}\Ondira.dll"

  ; The settings file: an empty one reads as the defaults; an existing one is
  ; kept. The local Users group (by SID, whatever its local name) may modify
  ; this one file, never the folder; Windows XP has no icacls, only cacls.
  ${IfNot} ${FileExists} "$INSTDIR\Ondira.ini"
    FileOpen $0 "$INSTDIR\Ondira.ini" w
    FileClose $0
  ${EndIf}
  nsExec::Exec '"$SYSDIR\icacls.exe" "$INSTDIR\Ondira.ini" /grant *${USERS_SID}:M'
  Pop $0
  ${If} $0 == "error"
    nsExec::Exec '"$SYSDIR\cacls.exe" "$INSTDIR\Ondira.ini" /E /G Users:C'
    Pop $0
  ${EndIf}

  WriteUninstaller "$INSTDIR\${UNINSTALLER}"

  ; The current user's screen saver, as the Display Properties set it; the
  ; timeout stays as it is.
  WriteRegStr HKCU "${DESKTOP_KEY}" "SCRNSAVE.EXE" "$INSTDIR\Ondira.scr"
  System::Call 'user32::SystemParametersInfoW(i ${SPI_SETSCREENSAVEACTIVE}, i 1, p 0, i ${SPIF_UPDATEINIFILE_SENDCHANGE})'

  ; The Add/Remove Programs entry. No InstallLocation: it would name the
  ; system folder, which no tool may ever clean up.
  ${GetSize} "$INSTDIR" "/M=Ondira* /S=0K /G=0" $0 $1 $2
  WriteRegStr HKLM "${UNINSTALL_KEY}" "DisplayName" "${PRODUCT_NAME}"
  WriteRegStr HKLM "${UNINSTALL_KEY}" "DisplayVersion" "${VERSION}"
  WriteRegStr HKLM "${UNINSTALL_KEY}" "Publisher" "${PUBLISHER}"
  WriteRegStr HKLM "${UNINSTALL_KEY}" "DisplayIcon" "$INSTDIR\Ondira.scr,0"
  WriteRegStr HKLM "${UNINSTALL_KEY}" "URLInfoAbout" "${HOME_PAGE}"
  WriteRegStr HKLM "${UNINSTALL_KEY}" "UninstallString" '"$INSTDIR\${UNINSTALLER}"'
  WriteRegStr HKLM "${UNINSTALL_KEY}" "QuietUninstallString" '"$INSTDIR\${UNINSTALLER}" /S'
  WriteRegDWORD HKLM "${UNINSTALL_KEY}" "EstimatedSize" $0
  WriteRegDWORD HKLM "${UNINSTALL_KEY}" "NoModify" 1
  WriteRegDWORD HKLM "${UNINSTALL_KEY}" "NoRepair" 1
SectionEnd

; Is SCRNSAVE.EXE still our saver? $0 = 1 when it names Ondira.scr here, in
; its long or its short (8.3) form, which older Display Properties write.
Function un.IsOurSaver
  StrCpy $0 0
  ReadRegStr $1 HKCU "${DESKTOP_KEY}" "SCRNSAVE.EXE"
  GetFullPathName /SHORT $2 "$INSTDIR\Ondira.scr"
  ${If} $1 == "$INSTDIR\Ondira.scr"
    StrCpy $0 1
  ${ElseIf} $1 == $2
  ${AndIf} $2 != ""
    StrCpy $0 1
  ${EndIf}
FunctionEnd

Section "Uninstall"
  Call un.RefuseWhileSaverRuns

  DeleteRegKey HKLM "${UNINSTALL_KEY}"

  ; A saver the user chose since stays chosen.
  Call un.IsOurSaver
  ${If} $0 = 1
    DeleteRegValue HKCU "${DESKTOP_KEY}" "SCRNSAVE.EXE"
    System::Call 'user32::SystemParametersInfoW(i ${SPI_SETSCREENSAVEACTIVE}, i 0, p 0, i ${SPIF_UPDATEINIFILE_SENDCHANGE})'
  ${EndIf}

  Delete "$INSTDIR\${UNINSTALLER}"
  Delete "$INSTDIR\Ondira.ini"
  Delete "$INSTDIR\Ondira.dll"
  Delete "$INSTDIR\Ondira.scr"
SectionEnd
