#include "data/config/CsvRecordReader.h"

namespace {

bool IsLineEnd(char c) {
    return c == '\r' || c == '\n';
}

}  // namespace

std::string CsvRecordReader::ReadPhysicalLine() {
    std::string line;
    while (m_pos < m_text.size() && !IsLineEnd(m_text[m_pos])) {
        char c = m_text[m_pos++];
        if (c == '\\' && m_pos < m_text.size() && m_text[m_pos] == 'n') {
            line.push_back('\n');
            ++m_pos;
        } else {
            line.push_back(c);
        }
    }
    return line;
}

bool CsvRecordReader::ConsumeLineEnd() {
    if (m_pos < m_text.size() && IsLineEnd(m_text[m_pos])) {
        ++m_pos;
        return true;
    }
    return false;
}

bool CsvRecordReader::Next(std::vector<std::string>& cells) {
    cells.clear();
    while (m_pos < m_text.size() && static_cast<unsigned char>(m_text[m_pos]) < 32)
        ++m_pos;
    if (m_pos >= m_text.size())
        return false;

    std::string line = ReadPhysicalLine();
    std::size_t i = 0;
    while (true) {
        std::string cell;
        if (i < line.size() && line[i] == '"') {
            // Quoted cell: read until a single closing quote, continuing over line ends.
            ++i;
            bool closed = false;
            while (!closed) {
                if (i >= line.size()) {
                    if (!ConsumeLineEnd())
                        break;  // the text ended inside the quoted cell
                    cell.push_back('\n');
                    line = ReadPhysicalLine();
                    i = 0;
                    continue;
                }
                char c = line[i++];
                if (c != '"') {
                    cell.push_back(c);
                } else if (i < line.size() && line[i] == '"') {
                    cell.push_back('"');
                    ++i;
                } else {
                    closed = true;
                }
            }
            // Anything between the closing quote and the next comma stays part of the cell.
            while (i < line.size() && line[i] != ',')
                cell.push_back(line[i++]);
        } else {
            while (i < line.size() && line[i] != ',')
                cell.push_back(line[i++]);
        }
        cells.push_back(std::move(cell));
        if (i >= line.size())
            break;
        ++i;  // the comma
        if (i >= line.size())
            break;  // a comma that ends the line adds no cell
    }
    ConsumeLineEnd();
    return true;
}
