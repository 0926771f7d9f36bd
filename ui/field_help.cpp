/*
 * Builds the help for the form's fields as two tables of rows, one for the general fields and one
 * for the materials, and finds rows by key or joins them all into one text. Ranges and defaults
 * are read from the model's tables and default parameters, so the help follows them when they
 * change; only the words are written here. Each table is built at its first use and then kept
 * unchanged, so references to its rows stay valid while the program runs. The colour keys are put
 * together by the same functions for the rows and for a lookup, so the two agree.
 */
#include "ui/field_help.h"

#include <span>
#include <stdexcept>
#include <tuple>

#include "editor/document.h"
#include "editor/document_operations.h"
#include "model/tile_parameters.h"
#include "render/materials/material_table.h"
#include "ui/factor_rows.h"

namespace tessarine {

namespace {

// The words of each colour group; its default comes from DefaultTileParameters.
struct ColorWords {
    // WordsOf searches by this value, not by position.
    ColorGroup Group;
    const char* Stem;  // "BrickColor": the controls' names start with it
    const char* Title;
    const char* Meaning;
};
// BuildTable takes these by position: 0 brick, 1 mortar, 2 plate, 3 seam. Moving a row here would
// move its group to another place in the help. The part of each title after ": " also serves as
// the colour's name in sentences.
constexpr ColorWords kColorWords[] = {
    {ColorGroup::Brick, "BrickColor", "Wall: Brick color",
     "The colour of the bricks, before noise and shading."},
    {ColorGroup::Mortar, "MortarColor", "Wall: Mortar color",
     "The colour of the mortar between the bricks and of the bricks' rounded corners."},
    {ColorGroup::Plate, "PlateColor", "Floor: Plate color",
     "The colour of the floor plates, before noise and shading; with 0 plates, of the whole "
     "floor."},
    {ColorGroup::Seam, "SeamColor", "Floor: Seam color",
     "The colour of the seams between the plates and of the plates' rounded corners."},
};

// In the order of the channel index: 0 red, 1 green, 2 blue, the order AddColorGroup reads the
// default colour in.
constexpr const char* kChannelNames[3] = {"Red", "Green", "Blue"};
// The endings of the channel keys: "BrickColor" and "R" give "BrickColorR".
constexpr const char* kChannelLetters[3] = {"R", "G", "B"};

const ColorWords& WordsOf(ColorGroup group) {
    for (const ColorWords& words : kColorWords) {
        if (words.Group == group) return words;
    }
    // Reached only by a group that has no row in kColorWords, which is a mistake in the program
    // and not in its input.
    throw std::logic_error("a colour group without help words");
}

// The unit brings its own leading space: 0, 100 and " %" give "0 to 100 %".
QString RangeText(IntRange range, const QString& unit) {
    return QStringLiteral("%1 to %2%3").arg(range.Min).arg(range.Max).arg(unit);
}

// "0, 1 or 4"
QString ChoicesText(std::span<const int32_t> values, const QString& unit) {
    QStringList texts;
    for (int32_t v : values)
        texts.append(QString::number(v) + unit);
    // takeLast needs at least one value in the list. For 0, 1 and 4 it takes "4" and leaves "0, 1"
    // to be joined before " or "; for a single value nothing is left, and that value is returned
    // alone.
    const QString last = texts.takeLast();
    return texts.isEmpty() ? last
                           : texts.join(QStringLiteral(", ")) + QStringLiteral(" or ") + last;
}

// Reads two tables side by side: the key, range and default come from kFactors, the words from
// kFactorRows. The check in factor_rows.h holds them in the same order, so one index serves both.
void AddFactors(std::vector<FieldHelp>& rows, bool floor) {
    for (size_t i = 0; i < kFactors.size(); ++i) {
        const FactorInfo& factor = kFactors[i];
        const FactorRow& row = kFactorRows[i];
        // Each call adds one surface's factors only. Wall and floor share labels such as "Noise
        // factor", so the title gets the surface in front.
        if (row.Floor != floor) continue;
        const QString unit = QString::fromLatin1(row.Unit);
        rows.push_back({QString::fromLatin1(factor.Stem),
                        (floor ? QStringLiteral("Floor: ") : QStringLiteral("Wall: ")) +
                            QString::fromLatin1(row.Label),
                        QString::fromLatin1(row.Meaning), RangeText(factor.Range, unit),
                        QString::number(factor.Default()) + unit});
    }
}

// Adds six rows for a group: the colour panel, its three channels and its two buttons.
void AddColorGroup(std::vector<FieldHelp>& rows, const ColorWords& words) {
    const TColor color = GroupColor(DefaultTileParameters(), words.Group);
    const int channels[3] = {GetRed(color), GetGreen(color), GetBlue(color)};
    const QString title = QString::fromLatin1(words.Title);
    // "Wall: Brick color" becomes "brick color", to stand inside a sentence.
    const QString colour_name = title.section(QStringLiteral(": "), 1).toLower();
    rows.push_back(
        {ColorPanelKey(words.Group), title,
         QString::fromLatin1(words.Meaning) +
             QStringLiteral(" Click to choose it in the colour dialog."),
         QStringLiteral("each channel %1").arg(RangeText(kChannelRange, QString())),
         QStringLiteral("%1, %2, %3").arg(channels[0]).arg(channels[1]).arg(channels[2])});
    for (int c = 0; c < 3; ++c) {
        rows.push_back({ColorChannelKey(words.Group, c),
                        title + QStringLiteral(", ") + QLatin1String(kChannelNames[c]).toString(),
                        QStringLiteral("The %1 channel of the %2.")
                            .arg(QLatin1String(kChannelNames[c]).toString().toLower(), colour_name),
                        RangeText(kChannelRange, QString()), QString::number(channels[c])});
    }
    // The sign ends the title and also picks the preposition, so the texts read "Adds ... to each
    // channel" and "Takes ... from each channel".
    for (const auto& [brighten, verb, sign] :
         {std::tuple{true, "Adds", '+'}, std::tuple{false, "Takes", '-'}}) {
        // A button holds no value, so its range and default stay empty and Text leaves that line
        // out.
        rows.push_back({ColorButtonKey(words.Group, brighten),
                        title + QStringLiteral(" ") + QLatin1Char(sign),
                        QStringLiteral("%1 %2 %3 each channel of the %4, within %5; held down, "
                                       "it repeats, and the whole hold is one undo step.")
                            .arg(QLatin1String(verb))
                            .arg(kColorGroupStep)
                            .arg(sign == '+' ? QStringLiteral("to") : QStringLiteral("from"),
                                 colour_name, RangeText(kChannelRange, QString())),
                        QString(), QString()});
    }
}

void AddSize(std::vector<FieldHelp>& rows, const char* key, const char* title, const char* meaning,
             IntRange range, int32_t default_value) {
    rows.push_back({QString::fromLatin1(key), QString::fromLatin1(title),
                    QString::fromLatin1(meaning), RangeText(range, QStringLiteral(" px")),
                    QString::number(default_value) + QStringLiteral(" px")});
}

// The order of the calls is the order of the rows, and so of the help text: the wall's fields, the
// floor's, then the tile size and the views.
std::vector<FieldHelp> BuildTable() {
    // The sizes and the plate count take their defaults from here; the colour and factor rows look
    // up their own.
    const TileParameters defaults;
    std::vector<FieldHelp> rows;
    AddColorGroup(rows, kColorWords[0]);
    AddSize(rows, "MortarSize", "Wall: Mortar size",
            "The width of the mortar joints between the bricks and below each course, in pixels; "
            "changing it starts again from the default layout.",
            kMortarSizeRange, defaults.MortarSize);
    AddColorGroup(rows, kColorWords[1]);
    AddFactors(rows, false);
    // Lists the choices instead of a range, because the values between them are not offered.
    rows.push_back({QStringLiteral("Plates"), QStringLiteral("Floor: Plates"),
                    QStringLiteral("How many plates the floor tile is laid with; changing it "
                                   "starts again from the default plate layout."),
                    ChoicesText(kPlatesOfItem, QString()), QString::number(defaults.Plates)});
    AddColorGroup(rows, kColorWords[2]);
    AddSize(rows, "SeamSize", "Floor: Seam size",
            "The width of the seams between the plates, in pixels; changing it starts again from "
            "the default layout.",
            kSeamSizeRange, defaults.SeamSize);
    AddColorGroup(rows, kColorWords[3]);
    AddFactors(rows, true);
    rows.push_back({QStringLiteral("TileSize"), QStringLiteral("Tile size"),
                    QStringLiteral("The side of every tile, in pixels; Edit > \"Tile size\" "
                                   "offers 16 and 24 too. A new size starts from its default "
                                   "brick layout."),
                    ChoicesText(kTileSizeOfItem, QStringLiteral(" px")),
                    QString::number(defaults.TileSize) + QStringLiteral(" px")});
    rows.push_back({QStringLiteral("WallView"), QStringLiteral("Wall view"),
                    QStringLiteral("The wall tile, enlarged to whole pixels; the mouse changes "
                                   "its brick layout."),
                    QString(), QString()});
    rows.push_back({QStringLiteral("FloorView"), QStringLiteral("Floor view"),
                    QStringLiteral("The floor tile, enlarged to whole pixels."), QString(),
                    QString()});
    rows.push_back({QStringLiteral("RoomView"), QStringLiteral("Room preview"),
                    QStringLiteral("A room built from the wall, wall-top and floor tiles, at "
                                   "their own size: what a map made of them looks like."),
                    QString(), QString()});
    return rows;
}

// Works for wall and floor records alike, as long as they have a Label and a Meaning. It gives one
// line per material; the texts it is added to end in a line break, so the list starts on a line of
// its own.
template <class Info>
QString MaterialChoices(std::span<const Info> infos) {
    QStringList names;
    for (const Info& info : infos)
        names.append(QString::fromLatin1(info.Label) + QStringLiteral(": ") +
                     QString::fromLatin1(info.Meaning));
    return names.join(QLatin1Char('\n'));
}

// The material is stored as a bare number that counts in either enum. The surface has to be looked
// at first, since the same number names a wall material or a floor material.
const char* MaterialLabelOf(const MaterialValueInfo& value) {
    return value.Surface == MaterialSurface::Wall
               ? InfoOf(static_cast<WallMaterial>(value.Material)).Label
               : InfoOf(static_cast<FloorMaterial>(value.Material)).Label;
}

// Starts with the two material choices, whose help lists every material, and adds one row per
// value of kMaterialValues.
std::vector<FieldHelp> BuildMaterialTable() {
    std::vector<FieldHelp> rows;
    rows.push_back({QStringLiteral("WallMaterial"), QStringLiteral("Material: Wall"),
                    QStringLiteral("What the walls are made of, drawn with the wall's colours "
                                   "and factors; the kit's tops are the material's own.\n") +
                        MaterialChoices(WallMaterials()),
                    QString(), QString()});
    rows.push_back({QStringLiteral("FloorMaterial"), QStringLiteral("Material: Floor"),
                    QStringLiteral("What the floor is made of, drawn with the floor's colours "
                                   "and factors.\n") +
                        MaterialChoices(FloorMaterials()),
                    QString(), QString()});
    for (const MaterialValueInfo& value : kMaterialValues) {
        const QString unit = QString::fromLatin1(value.Unit);
        // The title names the material as well as the value, so it tells by itself which material
        // the value belongs to.
        rows.push_back({QString::fromLatin1(value.Stem),
                        QStringLiteral("Material: %1: %2")
                            .arg(QString::fromLatin1(MaterialLabelOf(value)),
                                 QString::fromLatin1(value.Label)),
                        QString::fromLatin1(value.Meaning), RangeText(value.Range, unit),
                        QString::number(value.Default()) + unit});
    }
    return rows;
}

}  // namespace

// An empty range marks a field without a number, such as a view or a button; its default is then
// not read.
QString FieldHelp::Text() const {
    if (Range.isEmpty()) return Meaning;
    // Both texts are filled in by one arg() call, so a percent sign in "0 to 100 %" cannot be
    // taken for a marker.
    return Meaning + QStringLiteral("\nRange %1, default %2.").arg(Range, Default);
}

const std::vector<FieldHelp>& FieldHelpTable() {
    // Built at the first call, once even if several threads ask together, and not at program
    // start, when tables of other files might not be ready yet.
    static const std::vector<FieldHelp> table = BuildTable();
    return table;
}

QString ColorPanelKey(ColorGroup group) {
    return QString::fromLatin1(WordsOf(group).Stem);
}

// `channel` must be 0, 1 or 2; it indexes the letters without a check.
QString ColorChannelKey(ColorGroup group, int channel) {
    return ColorPanelKey(group) + QLatin1String(kChannelLetters[channel]);
}

QString ColorButtonKey(ColorGroup group, bool brighten) {
    return ColorPanelKey(group) +
           (brighten ? QStringLiteral("Brighten") : QStringLiteral("Darken"));
}

// Compares the whole key, case included, and throws when there is none, so a misspelt key shows up
// at once instead of giving an empty help. Keys of the material table are not found here.
const FieldHelp& FieldHelpOf(const QString& key) {
    for (const FieldHelp& row : FieldHelpTable()) {
        if (row.Key == key) return row;
    }
    throw std::out_of_range("no help for the field " + key.toStdString());
}

const std::vector<FieldHelp>& MaterialHelpTable() {
    static const std::vector<FieldHelp> table = BuildMaterialTable();
    return table;
}

// Searches the material rows only: "WallMaterial" is found here, "TileSize" is not.
const FieldHelp& MaterialHelpOf(const QString& key) {
    for (const FieldHelp& row : MaterialHelpTable()) {
        if (row.Key == key) return row;
    }
    throw std::out_of_range("no help for the material field " + key.toStdString());
}

// Puts both tables into one text, the general fields first: each block is a title line with its
// help below, and a blank line parts it from the next.
QString FieldHelpText() {
    QStringList blocks;
    for (const FieldHelp& row : FieldHelpTable())
        blocks.append(row.Title + QLatin1Char('\n') + row.Text());
    for (const FieldHelp& row : MaterialHelpTable())
        blocks.append(row.Title + QLatin1Char('\n') + row.Text());
    return blocks.join(QStringLiteral("\n\n"));
}

}  // namespace tessarine
