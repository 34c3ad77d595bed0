#pragma once
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

/// Splits the text of a configuration table into records of cells, in the tables' own format:
/// - a physical line ends at a CR or an LF; before each record every byte below 32 is skipped;
/// - in every physical line the two characters backslash and "n" become a newline;
/// - cells are separated by ","; a comma that ends a line adds no empty cell;
/// - a cell that starts with a double quote is quoted: commas are text, two quotes stand for one, a single
///   quote closes it; it may run over line ends, each CR and each LF becoming one newline.
/// Never fails: an unterminated quoted cell ends with the text.
class CsvRecordReader {
public:
    explicit CsvRecordReader(std::string_view text) : m_text(text) {}

    /// Reads the next record into `cells`; false when the text is exhausted.
    bool Next(std::vector<std::string>& cells);

private:
    /// The physical line starting at m_pos, with the "\n" escape applied; m_pos moves to its line end.
    std::string ReadPhysicalLine();
    /// Consumes the single CR or LF at m_pos, if any; true when one was consumed.
    bool ConsumeLineEnd();

    std::string_view m_text;
    std::size_t m_pos = 0;
};
