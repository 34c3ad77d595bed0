/*
 * Holds a picture's pixels, given at once or made by a painter on first read, and tracks what
 * changed since a given version. A deferred texture keeps its painter until pixels() runs it, or
 * until PaintAhead() hands it to a pool job whose result pixels() takes. Both routes end in
 * AcceptPixels(), which enforces the size. Later edits raise the version, and row edits also widen
 * a range that lets a back end upload less.
 */
#include "engine/render/Texture.h"

#include <algorithm>
#include <atomic>

#include "engine/core/Log.h"
#include "engine/render/PaintAhead.h"

namespace engine {
namespace {
// Pictures painted ahead may make textures of their own (a font's atlas) on a pool thread.
std::atomic<uint64_t> g_next_texture_id{1};
}  // namespace

Texture::Texture(int width, int height, std::vector<uint8_t> rgba, std::string name)
    : m_width(width),
      m_height(height),
      m_rgba(std::move(rgba)),
      m_name(std::move(name)),
      m_id(g_next_texture_id++) {
    AcceptPixels(std::move(m_rgba));
}

void Texture::AcceptPixels(std::vector<uint8_t> rgba) const {
    // Negative dimensions count as zero, so a 2x3 texture expects 24 bytes and a -1x3 one expects
    // none. Wrong-sized data is replaced by zeros, keeping the buffer in step with the stated
    // size.
    const size_t expected =
        static_cast<size_t>(m_width > 0 ? m_width : 0) * static_cast<size_t>(m_height > 0 ? m_height : 0) * 4;
    if (rgba.size() != expected) {
        Log::Error("Texture '" + m_name + "': pixel data does not match its size; using a blank image");
        rgba.assign(expected, 0);
    }
    m_rgba = std::move(rgba);
}

Texture::Texture(int width, int height, Painter painter, std::string name, PaintLater)
    : m_width(width),
      m_height(height),
      m_painter(std::move(painter)),
      m_name(std::move(name)),
      m_id(g_next_texture_id++) {
    // Without a painter nothing would ever fill the buffer, so a blank picture is made now.
    if (!m_painter)
        AcceptPixels({});
}

std::shared_ptr<Texture> Texture::CreatePainted(int width, int height, Painter painter, std::string name) {
    return std::shared_ptr<Texture>(
        new Texture(width, height, std::move(painter), std::move(name), PaintLater{}));
}

std::shared_ptr<Texture> Texture::CreatePaintedAhead(int width, int height, Painter painter,
                                                     std::string name) {
    std::shared_ptr<Texture> texture = CreatePainted(width, height, std::move(painter), std::move(name));
    texture->m_paints_anywhere = true;
    return texture;
}

void Texture::PaintAhead() const {
    PaintAheadPool* pool = PaintAheadPool::Installed();
    if (!pool || !m_painter || !m_paints_anywhere)
        return;
    // Moving the painter into the job makes this a one-time step: a second call finds no painter
    // and returns.
    m_job = std::make_shared<PaintJob>(std::move(m_painter));
    m_painter = nullptr;
    pool->Submit(m_job);
}

const std::vector<uint8_t>& Texture::pixels() const {
    if (m_job) {
        std::shared_ptr<PaintJob> job = std::move(m_job);
        m_job = nullptr;
        AcceptPixels(job->Take());
    }
    if (m_painter) {
        // The painter is dropped as it runs, so later reads go straight to the stored pixels.
        Painter painter = std::move(m_painter);
        m_painter = nullptr;
        AcceptPixels(painter());
    }
    return m_rgba;
}

std::shared_ptr<Texture> Texture::Create(int width, int height, std::vector<uint8_t> rgba, std::string name) {
    return std::make_shared<Texture>(width, height, std::move(rgba), std::move(name));
}

const std::shared_ptr<Texture>& Texture::White() {
    static const std::shared_ptr<Texture> white = Create(1, 1, {255, 255, 255, 255}, "white");
    return white;
}

bool Texture::SetPixels(std::vector<uint8_t> rgba) {
    const size_t expected =
        static_cast<size_t>(m_width > 0 ? m_width : 0) * static_cast<size_t>(m_height > 0 ? m_height : 0) * 4;
    if (rgba.size() != expected) {
        Log::Error("Texture '" + m_name + "': SetPixels with the wrong size refused");
        return false;
    }
    // Pending painting must be dropped, or the next pixels() call would overwrite the new picture
    // with the painted one.
    m_painter = nullptr;
    m_job = nullptr;
    m_rgba = std::move(rgba);
    ++m_version;
    // Forgets the row range, since the whole picture changed; holders of earlier versions must
    // upload it all.
    m_rows_since = 0;
    return true;
}

bool Texture::SetRows(int first_row, const std::vector<uint8_t>& rgba) {
    const size_t row_bytes = static_cast<size_t>(m_width > 0 ? m_width : 0) * 4;
    // An unpainted texture is refused because its buffer is still empty and later painting would
    // replace the rows.
    if (!painted() || row_bytes == 0 || rgba.empty() || rgba.size() % row_bytes != 0 || first_row < 0 ||
        static_cast<size_t>(first_row) * row_bytes + rgba.size() > m_rgba.size()) {
        Log::Error("Texture '" + m_name + "': SetRows outside the picture refused");
        return false;
    }
    const int rows = static_cast<int>(rgba.size() / row_bytes);
    std::copy(rgba.begin(), rgba.end(), m_rgba.begin() + static_cast<std::ptrdiff_t>(first_row * row_bytes));
    if (m_rows_since == 0) {
        // A copy of the version before this one needs these rows only.
        m_rows_since = m_version;
        m_rows_first = first_row;
        m_rows_end = first_row + rows;
    } else {
        // One range covers all row edits, including untouched rows between them: from version 1,
        // editing row 2 and then row 5 gives [2, 6) at version 3.
        m_rows_first = std::min(m_rows_first, first_row);
        m_rows_end = std::max(m_rows_end, first_row + rows);
    }
    ++m_version;
    return true;
}

bool Texture::ChangedRowsSince(uint64_t version, int& first, int& end) const {
    // Also false for the current version, which has nothing to send. A holder of an intermediate
    // version gets the full merged range, which may include rows it already has.
    if (m_rows_since == 0 || version < m_rows_since || version >= m_version)
        return false;
    first = m_rows_first;
    end = m_rows_end;
    return true;
}

}  // namespace engine
