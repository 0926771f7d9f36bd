#pragma once

// Dialogs for tests: every question is answered from a queue set up beforehand, and every call
// is recorded. A question with an empty queue is answered as a person closing the dialog would
// (Cancel, No) and noted in `unanswered`, so a test can tell an unexpected dialog from an
// expected one.

#include <QString>
#include <array>
#include <cstdint>
#include <deque>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "render/color_math.h"
#include "ui/user_dialogs.h"

namespace tessarine::testing {

struct ColorAnswer {
    std::optional<TColor> color;           // nothing: the user cancels
    std::map<int, int32_t> customChanges;  // slot -> new value, applied only on OK
};

class ScriptedDialogs : public UserDialogs {
  public:
    struct ColorCall {
        TColor initial;
        std::array<int32_t, 16> custom;  // the slots as the dialog got them
    };
    struct InputCall {
        QString title, prompt, initial;
        int maxLength;
    };

    std::deque<ColorAnswer> colorAnswers;
    std::deque<std::optional<QString>> inputAnswers;  // nothing: Cancel
    std::deque<bool> yesNoAnswers;
    std::deque<std::optional<TilesExportChoice>> tilesExportAnswers;      // nothing: Cancel
    std::deque<std::optional<TilesetExportChoice>> tilesetExportAnswers;  // nothing: Cancel
    std::deque<std::optional<QString>> openFileAnswers;                   // nothing: Cancel
    std::deque<std::optional<QString>> saveFileAnswers;                   // nothing: Cancel

    std::vector<std::string> calls;  // "ChooseColor", "InputBox", "AskYesNo", "ShowError",
                                     // "ShowInformation", "OpenInShell", "ChooseTilesExport",
                                     // "ChooseTilesetExport", "ChooseFileToOpen",
                                     // "ChooseFileToSave", in the order they came
    std::vector<ColorCall> colorCalls;
    std::vector<InputCall> inputCalls;
    std::vector<QString> questions;
    std::vector<Answer> preselectedAnswers;  // the button each question preselected
    bool shellOpens = true;                  // what OpenInShell answers
    std::vector<QString> errors;  // the messages as passed, before the full stop is added
    std::vector<QString> shellPaths;
    std::vector<QString> information;  // title, a line end, then the text
    std::vector<std::string> unanswered;
    struct TilesetExportCall {
        TilesetExportChoice initial;
        int32_t previewRoom;
        Look documentLook;
        QString level;  // the painted level offered, empty for none
    };
    std::vector<TilesExportChoice> tilesExportCalls;  // what each dialog offered
    std::vector<TilesetExportCall> tilesetExportCalls;

    std::optional<TColor> ChooseColor(QWidget* /*parent*/, TColor initial,
                                      std::array<int32_t, 16>& custom) override {
        calls.push_back("ChooseColor");
        colorCalls.push_back({initial, custom});
        if (colorAnswers.empty()) {
            unanswered.push_back("ChooseColor");
            return std::nullopt;
        }
        const ColorAnswer answer = colorAnswers.front();
        colorAnswers.pop_front();
        if (!answer.color) return std::nullopt;
        for (const auto& [slot, value] : answer.customChanges)
            custom.at(slot) = value;
        return answer.color;
    }

    std::optional<QString> InputBox(QWidget* /*parent*/, const QString& title,
                                    const QString& prompt, const QString& initial,
                                    int maxLength) override {
        calls.push_back("InputBox");
        inputCalls.push_back({title, prompt, initial, maxLength});
        if (inputAnswers.empty()) {
            unanswered.push_back("InputBox");
            return std::nullopt;
        }
        std::optional<QString> answer = inputAnswers.front();
        inputAnswers.pop_front();
        // The real box cannot hold more than it allows.
        if (answer && maxLength > 0 && answer->size() > maxLength) answer->truncate(maxLength);
        return answer;
    }

    bool AskYesNo(QWidget* /*parent*/, const QString& text, Answer preselected) override {
        calls.push_back("AskYesNo");
        questions.push_back(text);
        preselectedAnswers.push_back(preselected);
        if (yesNoAnswers.empty()) {
            unanswered.push_back("AskYesNo");
            return false;
        }
        const bool answer = yesNoAnswers.front();
        yesNoAnswers.pop_front();
        return answer;
    }

    void ShowError(QWidget* /*parent*/, const QString& message) override {
        calls.push_back("ShowError");
        errors.push_back(message);
    }

    void ShowInformation(QWidget* /*parent*/, const QString& title, const QString& text) override {
        calls.push_back("ShowInformation");
        information.push_back(title + "\n" + text);
    }

    bool OpenInShell(const QString& path) override {
        calls.push_back("OpenInShell");
        shellPaths.push_back(path);
        return shellOpens;
    }

    std::optional<TilesExportChoice> ChooseTilesExport(QWidget* /*parent*/,
                                                       const TilesExportChoice& initial) override {
        calls.push_back("ChooseTilesExport");
        tilesExportCalls.push_back(initial);
        return Next(tilesExportAnswers, "ChooseTilesExport");
    }

    std::optional<TilesetExportChoice> ChooseTilesetExport(QWidget* /*parent*/,
                                                           const TilesetExportChoice& initial,
                                                           int32_t previewRoom, Look documentLook,
                                                           const QString& level = {}) override {
        calls.push_back("ChooseTilesetExport");
        tilesetExportCalls.push_back({initial, previewRoom, documentLook, level});
        return Next(tilesetExportAnswers, "ChooseTilesetExport");
    }

    struct FileCall {
        QString title, start, filter;  // start: the folder or the suggested file
    };
    std::vector<FileCall> fileCalls;

    std::optional<QString> ChooseFileToOpen(QWidget* /*parent*/, const QString& title,
                                            const QString& folder, const QString& filter) override {
        calls.push_back("ChooseFileToOpen");
        fileCalls.push_back({title, folder, filter});
        return Next(openFileAnswers, "ChooseFileToOpen");
    }

    std::optional<QString> ChooseFileToSave(QWidget* /*parent*/, const QString& title,
                                            const QString& suggested,
                                            const QString& filter) override {
        calls.push_back("ChooseFileToSave");
        fileCalls.push_back({title, suggested, filter});
        return Next(saveFileAnswers, "ChooseFileToSave");
    }

  private:
    template <class T>
    std::optional<T> Next(std::deque<std::optional<T>>& answers, const char* dialog) {
        if (answers.empty()) {
            unanswered.push_back(dialog);
            return std::nullopt;
        }
        // Moved out by swapping: GCC 12 at -O2 takes a copy of an optional holding a QString for
        // a read of uninitialised memory.
        std::optional<T> answer;
        answer.swap(answers.front());
        answers.pop_front();
        return answer;
    }
};

}  // namespace tessarine::testing
