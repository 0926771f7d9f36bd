// The tooltips of the fields and Help > "Fields": what each field changes, its range and its
// default, checked against the controls themselves.

#include <gtest/gtest.h>

#include <QRegularExpression>

#include "ui/controls/look.h"
#include "ui/field_help.h"
#include "window_fixture.h"

namespace tessarine::testing {
namespace {

class FieldHelpTest : public WindowTest {
  protected:
    // The window at its defaults, as the tooltips describe them.
    MainWindow& StartAtDefaults() {
        MainWindow& form = Start();
        // The expected defaults are read from the controls, so they have to hold the default
        // values and not whatever the window started with.
        Ui(form).Run(CommandId::ResetToDefaults);
        return form;
    }
};

// "Range 0 to 100 %, default 40 %." -> 0, 100, 40
struct ShownRange {
    // Stay at -1 when a tooltip has no range line, so the comparison with the control's real
    // limits shows the failure.
    int min = -1, max = -1, value = -1;
};
ShownRange ReadRange(const QString& tooltip) {
    // The range must be the last line of the tooltip. [^,]* and [^.]* skip a unit after the
    // numbers, such as " %", and the optional minus signs let a range go below zero.
    static const QRegularExpression pattern(
        QStringLiteral("\\nRange (-?\\d+) to (-?\\d+)[^,]*, default (-?\\d+)[^.]*\\.$"));
    const QRegularExpressionMatch match = pattern.match(tooltip);
    if (!match.hasMatch()) return {};
    return {match.captured(1).toInt(), match.captured(2).toInt(), match.captured(3).toInt()};
}

TEST_F(FieldHelpTest, EveryNumericFieldShowsTheRangeOfItsUpDownAndItsDefault) {
    MainWindow& form = StartAtDefaults();
    struct Field {
        NumericControl* control;
        QWidget* label;  // null for a channel, which has none of its own
        QString key;
    };
    std::vector<Field> fields;
    // kFactors, Factors() and FactorLabels() are read with the same index, so they must keep the
    // same order.
    for (size_t i = 0; i < kFactors.size(); ++i) {
        fields.push_back({&Ui(form).Factors()[i], Ui(form).FactorLabels()[i],
                          QString::fromLatin1(kFactors[i].Stem)});
    }
    fields.push_back({&Ui(form).MortarSize(), Ui(form).MortarSizeLabel(), "MortarSize"});
    fields.push_back({&Ui(form).SeamSize(), Ui(form).SeamSizeLabel(), "SeamSize"});
    const char* const groups[] = {"BrickColor", "MortarColor", "PlateColor", "SeamColor"};
    for (int g = 0; g < 4; ++g) {
        for (int c = 0; c < 3; ++c) {
            // The groups count from 1 in ColorGroup, so g = 0 is the value 1 and belongs to
            // "BrickColor"; the names above must follow the enum's order. The channel adds its
            // letter, which gives keys such as "BrickColorR".
            fields.push_back({&Ui(form).Channel(static_cast<ColorGroup>(g + 1), c), nullptr,
                              QString::fromLatin1(groups[g]) + QLatin1Char("RGB"[c])});
        }
    }
    // 13 factors, 2 sizes and 4 groups of 3 channels, 27 in all. A factor added to the table makes
    // this fail until the number is raised.
    ASSERT_EQ(fields.size(), 13u + 2u + 12u);
    for (const Field& f : fields) {
        SCOPED_TRACE(f.key.toStdString());
        const QString tooltip = f.control->edit->toolTip();
        const ShownRange shown = ReadRange(tooltip);
        EXPECT_EQ(shown.min, f.control->upDown->Min()) << tooltip.toStdString();
        EXPECT_EQ(shown.max, f.control->upDown->Max());
        // After the reset the position is the default, so the text is checked against the control
        // and not against a second list of numbers.
        EXPECT_EQ(shown.value, f.control->upDown->Position());
        EXPECT_EQ(QString::number(shown.value), f.control->edit->text());
        // The same text on the up-down and the caption, after a classic hint where there is
        // one, which stays what it was.
        EXPECT_TRUE(tooltip.endsWith(FieldHelpOf(f.key).Text()));
        std::vector<QWidget*> same = {f.control->upDown};
        if (f.label) same.push_back(f.label);
        for (QWidget* w : same)
            EXPECT_EQ(w->toolTip(), tooltip);
    }
}

// The expected texts are put together from what the controls hold at their defaults: the panel
// colours, the items of the plates list and the captions of the radio buttons. A choice added to a
// control without its help text being changed fails here.
TEST_F(FieldHelpTest, PanelsListsAndViewsShowTheirHelpAfterTheClassicHints) {
    MainWindow& form = StartAtDefaults();
    for (ColorGroup group :
         {ColorGroup::Brick, ColorGroup::Mortar, ColorGroup::Plate, ColorGroup::Seam}) {
        const TColor color = Ui(form).Panel(group)->Color();
        // The key is the name of the red channel's edit without its last six characters, "R_Edit".
        const QString stem =
            Ui(form).Channel(group, 0).edit->objectName().chopped(int(qstrlen("R_Edit")));
        SCOPED_TRACE(stem.toStdString());
        const QString help = FieldHelpOf(stem).Text();
        EXPECT_TRUE(help.endsWith(QStringLiteral("Range each channel 0 to 255, default %1, %2, %3.")
                                      .arg(GetRed(color))
                                      .arg(GetGreen(color))
                                      .arg(GetBlue(color))))
            << help.toStdString();
        EXPECT_EQ(HintOf(Ui(form).Panel(group)), "Click to change color");
        // The classic hint comes first, then a blank line and the help. HintOf still returns the
        // hint alone, while the label, which has no hint, shows just the help.
        EXPECT_EQ(Ui(form).Panel(group)->toolTip(), "Click to change color\n\n" + help);
        EXPECT_EQ(Ui(form).Label(group)->toolTip(), help);
        EXPECT_EQ(HintOf(Ui(form).Brighten(group)), "Brighten color");
        EXPECT_EQ(HintOf(Ui(form).Darken(group)), "Darken color");
        EXPECT_EQ(Ui(form).Brighten(group)->toolTip(),
                  "Brighten color\n\n" + FieldHelpOf(stem + "Brighten").Text());
        EXPECT_EQ(Ui(form).Darken(group)->toolTip(),
                  "Darken color\n\n" + FieldHelpOf(stem + "Darken").Text());
    }

    // The choices the plates list and the tile-size group offer, and the one they start with.
    const QStringList plates = Ui(form).PlatesList()->Items();
    const QString plates_help = Ui(form).PlatesList()->toolTip();
    // Builds the list as the help words it, with commas and "or" before the last item: "a, b or
    // c". The text the list shows after the reset is the default.
    EXPECT_TRUE(plates_help.endsWith(
        QStringLiteral("Range %1, default %2.")
            .arg(plates.mid(0, plates.size() - 1).join(", ") + " or " + plates.last(),
                 Ui(form).PlatesList()->Text())))
        << plates_help.toStdString();
    EXPECT_EQ(Ui(form).PlatesLabel()->toolTip(), plates_help);

    QStringList sizes;
    QString selected;
    for (QRadioButton* item : RadioItems(Ui(form).TileSizeChoice())) {
        // Takes the first word of the caption, so one that starts with "32 " gives "32 px".
        const QString size = item->text().section(' ', 0, 0) + " px";
        sizes.append(size);
        if (item->isChecked()) selected = size;
    }
    const QString size_help = Ui(form).TileSizeChoice()->toolTip();
    EXPECT_TRUE(size_help.endsWith(
        QStringLiteral("Range %1, default %2.")
            .arg(sizes.mid(0, sizes.size() - 1).join(", ") + " or " + sizes.last(), selected)))
        << size_help.toStdString();

    const QString wall_hint = HintOf(Ui(form).WallView());
    EXPECT_TRUE(wall_hint.startsWith("LMB on a brick to decrease width\r\n"));
    // The hint breaks its lines with \r\n and the tooltip with \n. replace() changes the string it
    // is called on, so it works on a copy of the constant hint.
    EXPECT_EQ(Ui(form).WallView()->toolTip(),
              QString(wall_hint).replace("\r\n", "\n") + "\n\n" + FieldHelpOf("WallView").Text());
    // Without a classic hint the tooltip is the help alone, with no blank line in front.
    EXPECT_EQ(HintOf(Ui(form).FloorView()), "");
    EXPECT_EQ(Ui(form).FloorView()->toolTip(), FieldHelpOf("FloorView").Text());
    EXPECT_EQ(Ui(form).RoomView()->toolTip(), FieldHelpOf("RoomView").Text());
}

TEST_F(FieldHelpTest, EveryRowOfTheTableHasAControlAndHelpFieldsListsThemAll) {
    MainWindow& form = Start();
    QStringList shown;
    // Searches the form's widgets at any depth and keeps the tooltips that have text, to be
    // matched with the rows of the table below.
    for (QWidget* w : Ui(form).FormArea()->findChildren<QWidget*>()) {
        if (!w->toolTip().isEmpty()) shown.append(w->toolTip());
    }
    Ui(form).Action(CommandId::FieldHelp)->trigger();
    ASSERT_EQ(dialogs_.information.size(), 1u);
    const QString help = dialogs_.information[0];
    EXPECT_TRUE(help.startsWith("Fields\n"));
    QStringList keys;
    for (const FieldHelp& row : FieldHelpTable()) {
        SCOPED_TRACE(row.Key.toStdString());
        EXPECT_FALSE(keys.contains(row.Key)) << "twice";
        keys.append(row.Key);
        EXPECT_TRUE(help.contains(row.Title + "\n" + row.Text()));
        // endsWith, because a control may show a classic hint before the help. A row whose control
        // was removed or renamed finds no match and fails.
        EXPECT_TRUE(std::ranges::any_of(shown, [&](const QString& t) {
            return t.endsWith(row.Text());
        })) << "no control shows it";
        EXPECT_FALSE(row.Meaning.isEmpty());
        // A row gives both a range and a default or neither; one without the other would leave
        // half a sentence in the tooltip.
        EXPECT_EQ(row.Range.isEmpty(), row.Default.isEmpty());
    }
    // An unknown key throws and does not return an empty text, so a misspelt key cannot pass as a
    // field without help.
    EXPECT_THROW(FieldHelpOf("NoSuchField"), std::out_of_range);
}

}  // namespace
}  // namespace tessarine::testing
