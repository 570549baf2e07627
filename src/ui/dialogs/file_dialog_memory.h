#pragma once

class QFileDialog;

namespace lw {

class SettingsBackend;

// What a user expects of the program's file dialogs: each opens in the folder the last one
// went to and with the file type last chosen in it, kept in the settings (the folder in
// "LastFileFolder", shared by every dialog, so that a catalogue exported is found again by
// the compare; the type in the value named `typeValue`), and its columns fit what they show.
class FileDialogMemory {
public:
    FileDialogMemory(QFileDialog& dialog, SettingsBackend& settings, const char* typeValue);

    // Before the dialog shows: its folder and type as last left.
    void restore();
    // After the user confirmed: the folder of the chosen file and the chosen type.
    void remember();

private:
    void fitColumns();

    QFileDialog& dialog_;
    SettingsBackend& settings_;
    const char* typeValue_;
};

} // namespace lw
