; The Ondira installer: puts the saver and its effect program where the
; Screen Saver settings list them (for all users), or in the user's own
; program folder (only for the user who installs, without administrator
; rights), makes Ondira the current user's saver and registers an
; uninstaller that undoes all of it.
;   makensis -INPUTCHARSET UTF8 -DBUILD_DEFINES=<file> -DOUT_FILE=<file>
;            -DPROGRAMS=<folder> [-DSIGN_SCRIPT=<program>] ondira.nsi
; BUILD_DEFINES comes from the build (installer/build_defines.nsh.in): the
; version, the names, the home page and the icon. PROGRAMS is the release
; folder: both programs, LICENSE.txt and THIRD-PARTY-NOTICES.txt. SIGN_SCRIPT,
; given, signs the uninstaller and the installer as they are written:
;   SIGN_SCRIPT FILE DESCRIPTION URL
; Switches: /S installs silently for all users unless /CurrentUser is given
; (/AllUsers says it explicitly); the first page offers the same choice.
; /Elevated marks the program started again with administrator rights.
; Both the installer and the uninstaller speak Japanese on a Japanese display
; language and English on any other, as the saver does.

Unicode true
!include "${BUILD_DEFINES}"
!include MUI2.nsh
!include LogicLib.nsh
!include FileFunc.nsh
!include WinVer.nsh
!include nsDialogs.nsh

!define UNINSTALLER "Ondira-uninstall.exe"
!define UNINSTALL_KEYS "Software\Microsoft\Windows\CurrentVersion\Uninstall"
!define UNINSTALL_KEY "${UNINSTALL_KEYS}\${PRODUCT_CODE}"
!define DESKTOP_KEY "Control Panel\Desktop"
!define SPI_SETSCREENSAVEACTIVE 17
!define SPIF_UPDATEINIFILE_SENDCHANGE 3
!define USERS_SID "S-1-5-32-545"
!define SEE_MASK_NOCLOSEPROCESS 0x40
!define EXIT_STOPPED 2

Name "${PRODUCT_NAME}"
OutFile "${OUT_FILE}"
; An install for one user needs no administrator rights; the install for all
; users, and its uninstall, start themselves again with them.
RequestExecutionLevel user
SetCompressor /SOLID lzma
ShowInstDetails show
ShowUninstDetails show
BrandingText "Ondira ${VERSION}"

!ifdef SIGN_SCRIPT
  !uninstfinalize '"${SIGN_SCRIPT}" "%1" "${PRODUCT_NAME}" "${HOME_PAGE}"' = 0
  !finalize '"${SIGN_SCRIPT}" "%1" "${PRODUCT_NAME}" "${HOME_PAGE}"' = 0
!endif

; "machine": in the system folder for all users; "user": in the user's own
; program folder, for this user only.
Var Scope
Var AllUsersChoice
Var OnlyMeChoice
; The names of the licence and of the third-party notices in $INSTDIR.
Var LicenseFile
Var NoticesFile

!define MUI_ICON "${ICON}"
!define MUI_UNICON "${ICON}"
!define MUI_WELCOMEPAGE_TEXT "$(WelcomeText)"
!define MUI_PAGE_CUSTOMFUNCTION_SHOW OfferScopes
!define MUI_PAGE_CUSTOMFUNCTION_LEAVE TakeChosenScope
!define MUI_FINISHPAGE_RUN
!define MUI_FINISHPAGE_RUN_TEXT "$(OpenSettingsText)"
!define MUI_FINISHPAGE_RUN_FUNCTION OpenScreenSaverSettings

!insertmacro MUI_PAGE_WELCOME
!insertmacro MUI_PAGE_INSTFILES
!insertmacro MUI_PAGE_FINISH
!insertmacro MUI_UNPAGE_CONFIRM
!insertmacro MUI_UNPAGE_INSTFILES
; English first: the language of any display language but Japanese.
!insertmacro MUI_LANGUAGE "English"
!insertmacro MUI_LANGUAGE "Japanese"

; The installer's own texts, Japanese and English side by side.
LangString WelcomeText ${LANG_JAPANESE} "デスクトップが布のようにはためくスクリーン セーバー「Ondira」${VERSION} をインストールします。$\r$\n$\r$\nOndira.scr と Ondira.dll を置き、Ondira を現在のユーザーのスクリーン セーバーにします。設定は同じフォルダーの Ondira.ini に保存されます。削除は「プログラムの追加と削除」から行えます。$\r$\n$\r$\nインストールする相手:"
LangString WelcomeText ${LANG_ENGLISH} "This installs Ondira ${VERSION}, a screen saver that makes the desktop flutter like cloth.$\r$\n$\r$\nIt puts Ondira.scr and Ondira.dll in place and makes Ondira the current user's screen saver. Its settings are kept in Ondira.ini in the same folder. Remove it with Add/Remove Programs.$\r$\n$\r$\nInstall for:"
LangString AllUsersText ${LANG_JAPANESE} "すべてのユーザー: システム フォルダーに置きます (管理者の権限が要ります)"
LangString AllUsersText ${LANG_ENGLISH} "All users: in the system folder (needs administrator rights)"
LangString OnlyMeText ${LANG_JAPANESE} "自分だけ: 自分のフォルダーに置きます (管理者の権限は要りません)"
LangString OnlyMeText ${LANG_ENGLISH} "Only me: in my own folder (no administrator rights needed)"
LangString OpenSettingsText ${LANG_JAPANESE} "スクリーン セーバーの設定を開く"
LangString OpenSettingsText ${LANG_ENGLISH} "Open the Screen Saver settings"
LangString RunningText ${LANG_JAPANESE} "Ondira が動作中です。スクリーン セーバーとその設定画面を閉じてから「再試行」を押してください。"
LangString RunningText ${LANG_ENGLISH} "Ondira is running. Close the screen saver and its settings, then press Retry."
LangString RunningAbortText ${LANG_JAPANESE} "Ondira が動作中のため、何も変更しませんでした。"
LangString RunningAbortText ${LANG_ENGLISH} "Ondira is running, so nothing was changed."
LangString NoAdministratorText ${LANG_JAPANESE} "管理者の権限がないため、すべてのユーザーの Ondira は変更しませんでした。"
LangString NoAdministratorText ${LANG_ENGLISH} "Without administrator rights, Ondira for all users was not changed."

VIProductVersion "${VERSION}.0"
!macro AddVersionKeys language description
  VIAddVersionKey /LANG=${language} "ProductName" "Ondira"
  VIAddVersionKey /LANG=${language} "FileDescription" "${description}"
  VIAddVersionKey /LANG=${language} "FileVersion" "${VERSION}"
  VIAddVersionKey /LANG=${language} "ProductVersion" "${VERSION}"
  VIAddVersionKey /LANG=${language} "CompanyName" "${PUBLISHER}"
  VIAddVersionKey /LANG=${language} "LegalCopyright" "${PUBLISHER}"
!macroend
!insertmacro AddVersionKeys ${LANG_JAPANESE} "${PRODUCT_NAME} セットアップ"
!insertmacro AddVersionKeys ${LANG_ENGLISH} "Ondira Screen Saver Setup"

; $LANGUAGE by the user's display language: Japanese for a Japanese one
; (its primary language, the low ten bits), English for any other.
!macro DefineUseDisplayLanguage un
  Function ${un}UseDisplayLanguage
    System::Call 'kernel32::GetUserDefaultUILanguage() i .r0'
    IntOp $0 $0 & 0x3FF
    ${If} $0 = 0x11
      StrCpy $LANGUAGE ${LANG_JAPANESE}
    ${Else}
      StrCpy $LANGUAGE ${LANG_ENGLISH}
    ${EndIf}
  FunctionEnd
!macroend
!insertmacro DefineUseDisplayLanguage ""
!insertmacro DefineUseDisplayLanguage "un."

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
      MessageBox MB_RETRYCANCEL|MB_ICONEXCLAMATION "$(RunningText)" /SD IDCANCEL IDRETRY retry
      Abort "$(RunningAbortText)"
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

; Without administrator rights, runs this program again with them (the
; system's prompt), with the switches on the stack and /Elevated, waits for
; it and ends with its exit code. Returns when the user is an administrator
; already; ends with EXIT_STOPPED when the prompt is refused, or when the
; program started again still lacks the rights (a Run As as another
; limited user), rather than asking again and again.
!macro DefineRunAsAdministratorWhenNeeded un
  Function ${un}RunAsAdministratorWhenNeeded
    Exch $R0
    UserInfo::GetAccountType
    Pop $0
    ${If} $0 == "Admin"
      Pop $R0
      Return
    ${EndIf}
    ${GetParameters} $0
    ClearErrors
    ${GetOptions} $0 "/Elevated" $1
    ${If} ${Errors}
      ; SHELLEXECUTEINFOW, 60 bytes; hProcess is its last member.
      System::Call '*(i 60, i ${SEE_MASK_NOCLOSEPROCESS}, p $HWNDPARENT, w "runas", w "$EXEPATH", \
        w "/Elevated $R0", w "$EXEDIR", i ${SW_SHOWNORMAL}, p 0, p 0, p 0, p 0, i 0, p 0, p 0) p .r1'
      System::Call 'shell32::ShellExecuteExW(p r1) i .r2'
      System::Call '*$1(i, i, p, p, p, p, p, i, p, p, p, p, i, p, p .r3)'
      System::Free $1
      ${If} $2 <> 0
        HideWindow
        System::Call 'kernel32::WaitForSingleObject(p r3, i -1)'
        System::Call 'kernel32::GetExitCodeProcess(p r3, *i .r4)'
        System::Call 'kernel32::CloseHandle(p r3)'
        SetErrorLevel $4
        Quit
      ${EndIf}
    ${EndIf}
    MessageBox MB_OK|MB_ICONEXCLAMATION "$(NoAdministratorText)" /SD IDOK
    SetErrorLevel ${EXIT_STOPPED}
    Quit
  FunctionEnd
!macroend
!insertmacro DefineRunAsAdministratorWhenNeeded ""
!insertmacro DefineRunAsAdministratorWhenNeeded "un."

; $LicenseFile and $NoticesFile for $Scope: the user's own folder keeps the
; release's names; in the system folder, which every program shares, they
; say whose they are, so that no other program's LICENSE.txt is replaced or
; removed.
!macro DefineNameNoticeFiles un
  Function ${un}NameNoticeFiles
    ${If} $Scope == "user"
      StrCpy $LicenseFile "LICENSE.txt"
      StrCpy $NoticesFile "THIRD-PARTY-NOTICES.txt"
    ${Else}
      StrCpy $LicenseFile "Ondira-LICENSE.txt"
      StrCpy $NoticesFile "Ondira-THIRD-PARTY-NOTICES.txt"
    ${EndIf}
  FunctionEnd
!macroend
!insertmacro DefineNameNoticeFiles ""
!insertmacro DefineNameNoticeFiles "un."

; $INSTDIR and the shell context (SHCTX, $LOCALAPPDATA) of $Scope.
Function UseScope
  ${If} $Scope == "user"
    SetShellVarContext current
    StrCpy $INSTDIR "$LOCALAPPDATA\Programs\Ondira"
  ${Else}
    SetShellVarContext all
    Call UseRealSystemFolder
  ${EndIf}
FunctionEnd

Function .onInit
  Call UseDisplayLanguage
  StrCpy $Scope "machine"
  ${GetParameters} $0
  ClearErrors
  ${GetOptions} $0 "/CurrentUser" $1
  ${IfNot} ${Errors}
    StrCpy $Scope "user"
  ${EndIf}
  Call UseScope
  ${If} ${Silent}
  ${AndIf} $Scope == "machine"
    Push $0
    Call RunAsAdministratorWhenNeeded
  ${EndIf}
FunctionEnd

; The first page's choice: all users or only me, preset from the switches.
Function OfferScopes
  System::Call '*(i 0, i 0, i 195, i 82) p .r0'
  System::Call 'user32::MapDialogRect(p $mui.WelcomePage, p r0)'
  System::Call '*$0(i, i, i .r1, i .r2)'
  System::Free $0
  System::Call 'user32::SetWindowPos(p $mui.WelcomePage.Text, p 0, i 0, i 0, i r1, i r2, i 0x16)'
  ${NSD_CreateRadioButton} 120u 122u 195u 20u "$(AllUsersText)"
  Pop $AllUsersChoice
  ${NSD_CreateRadioButton} 120u 144u 195u 20u "$(OnlyMeText)"
  Pop $OnlyMeChoice
  ${NSD_AddStyle} $AllUsersChoice ${BS_MULTILINE}
  ${NSD_AddStyle} $OnlyMeChoice ${BS_MULTILINE}
  SetCtlColors $AllUsersChoice "${MUI_TEXTCOLOR}" "${MUI_BGCOLOR}"
  SetCtlColors $OnlyMeChoice "${MUI_TEXTCOLOR}" "${MUI_BGCOLOR}"
  ${If} $Scope == "user"
    ${NSD_Check} $OnlyMeChoice
  ${Else}
    ${NSD_Check} $AllUsersChoice
  ${EndIf}
FunctionEnd

Function TakeChosenScope
  ${NSD_GetState} $OnlyMeChoice $0
  ${If} $0 = ${BST_CHECKED}
    StrCpy $Scope "user"
  ${Else}
    StrCpy $Scope "machine"
    Push "/AllUsers"
    Call RunAsAdministratorWhenNeeded
  ${EndIf}
  Call UseScope
FunctionEnd

; The uninstaller takes its scope from where it is: in the system folder
; (named either way) it removes the install for all users, anywhere else
; the user's own.
Function un.onInit
  Call un.UseDisplayLanguage
  StrCpy $R0 $INSTDIR
  Call un.UseRealSystemFolder
  ${If} $R0 == $INSTDIR
  ${OrIf} $R0 == $SYSDIR
    StrCpy $Scope "machine"
    SetShellVarContext all
    ${GetParameters} $0
    Push "$0 _?=$INSTDIR"
    Call un.RunAsAdministratorWhenNeeded
  ${Else}
    StrCpy $Scope "user"
    SetShellVarContext current
    StrCpy $INSTDIR $R0
  ${EndIf}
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
  ; The licence and the notices of the libraries the programs carry.
  Call NameNoticeFiles
  File "/oname=$LicenseFile" "${PROGRAMS}\LICENSE.txt"
  File "/oname=$NoticesFile" "${PROGRAMS}\THIRD-PARTY-NOTICES.txt"

  ; The settings file: an empty one reads as the defaults; an existing one is
  ; kept. In the system folder the local Users group (by SID, whatever its
  ; local name) may modify this one file, never the folder; Windows XP has no
  ; icacls, only cacls. The user's own folder needs no such change.
  ${IfNot} ${FileExists} "$INSTDIR\Ondira.ini"
    FileOpen $0 "$INSTDIR\Ondira.ini" w
    FileClose $0
  ${EndIf}
  ${If} $Scope == "machine"
    nsExec::Exec '"$SYSDIR\icacls.exe" "$INSTDIR\Ondira.ini" /grant *${USERS_SID}:M'
    Pop $0
    ${If} $0 == "error"
      nsExec::Exec '"$SYSDIR\cacls.exe" "$INSTDIR\Ondira.ini" /E /G Users:C'
      Pop $0
    ${EndIf}
  ${EndIf}

  WriteUninstaller "$INSTDIR\${UNINSTALLER}"

  ; The current user's screen saver, as the Display Properties set it; the
  ; timeout stays as it is.
  WriteRegStr HKCU "${DESKTOP_KEY}" "SCRNSAVE.EXE" "$INSTDIR\Ondira.scr"
  System::Call 'user32::SystemParametersInfoW(i ${SPI_SETSCREENSAVEACTIVE}, i 1, p 0, i ${SPIF_UPDATEINIFILE_SENDCHANGE})'

  ; The Add/Remove Programs entry, the machine's (HKLM) or the user's own
  ; (HKCU). InstallLocation only for the user's own folder: in the system
  ; folder it would name a folder that no tool may ever clean up. The size
  ; is that of our files: all in the user's own folder, those named Ondira*
  ; in the system folder.
  ${If} $Scope == "user"
    ${GetSize} "$INSTDIR" "/S=0K /G=0" $0 $1 $2
  ${Else}
    ${GetSize} "$INSTDIR" "/M=Ondira* /S=0K /G=0" $0 $1 $2
  ${EndIf}
  WriteRegStr SHCTX "${UNINSTALL_KEY}" "DisplayName" "${PRODUCT_NAME}"
  WriteRegStr SHCTX "${UNINSTALL_KEY}" "DisplayVersion" "${VERSION}"
  WriteRegStr SHCTX "${UNINSTALL_KEY}" "Publisher" "${PUBLISHER}"
  WriteRegStr SHCTX "${UNINSTALL_KEY}" "DisplayIcon" "$INSTDIR\Ondira.scr,0"
  WriteRegStr SHCTX "${UNINSTALL_KEY}" "URLInfoAbout" "${HOME_PAGE}"
  WriteRegStr SHCTX "${UNINSTALL_KEY}" "UninstallString" '"$INSTDIR\${UNINSTALLER}"'
  WriteRegStr SHCTX "${UNINSTALL_KEY}" "QuietUninstallString" '"$INSTDIR\${UNINSTALLER}" /S'
  ${If} $Scope == "user"
    WriteRegStr SHCTX "${UNINSTALL_KEY}" "InstallLocation" "$INSTDIR"
  ${EndIf}
  WriteRegDWORD SHCTX "${UNINSTALL_KEY}" "EstimatedSize" $0
  WriteRegDWORD SHCTX "${UNINSTALL_KEY}" "NoModify" 1
  WriteRegDWORD SHCTX "${UNINSTALL_KEY}" "NoRepair" 1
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

  DeleteRegKey SHCTX "${UNINSTALL_KEY}"

  ; A saver the user chose since stays chosen.
  Call un.IsOurSaver
  ${If} $0 = 1
    DeleteRegValue HKCU "${DESKTOP_KEY}" "SCRNSAVE.EXE"
    System::Call 'user32::SystemParametersInfoW(i ${SPI_SETSCREENSAVEACTIVE}, i 0, p 0, i ${SPIF_UPDATEINIFILE_SENDCHANGE})'
  ${EndIf}

  Delete "$INSTDIR\${UNINSTALLER}"
  Delete "$INSTDIR\Ondira.ini"
  Call un.NameNoticeFiles
  Delete "$INSTDIR\$NoticesFile"
  Delete "$INSTDIR\$LicenseFile"
  Delete "$INSTDIR\Ondira.dll"
  Delete "$INSTDIR\Ondira.scr"

  ; The user's own folders go when nothing else is in them.
  ${If} $Scope == "user"
    RMDir "$INSTDIR"
    RMDir "$LOCALAPPDATA\Programs"
    DeleteRegKey /ifempty HKCU "${UNINSTALL_KEYS}"
  ${EndIf}
SectionEnd
