#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace engine {

class PaintJob;

/// RGBA8 image in memory. Back ends upload it on first use and again whenever `version` changes.
class Texture {
public:
    Texture(int width, int height, std::vector<uint8_t> rgba, std::string name = {});
    static std::shared_ptr<Texture> Create(int width, int height, std::vector<uint8_t> rgba,
                                           std::string name = {});
    /// Paints the RGBA8 pixels of a generated texture (width x height x 4 bytes).
    using Painter = std::function<std::vector<uint8_t>()>;
    /// A texture whose pixels `painter` makes the first time anything reads them (a drawing back end
    /// uploading it), so runs that never draw never pay for generated pictures.
    static std::shared_ptr<Texture> CreatePainted(int width, int height, Painter painter,
                                                  std::string name = {});
    /// As `CreatePainted`, for a painter that may run on another thread (it reads nothing that changes
    /// and locks what it shares), so that `PaintAhead` can start it early.
    static std::shared_ptr<Texture> CreatePaintedAhead(int width, int height, Painter painter,
                                                       std::string name = {});
    /// Starts painting a picture of `CreatePaintedAhead` that nobody has read yet on the installed
    /// `PaintAheadPool` (nothing without one): a back end about to upload several pictures has them
    /// painted side by side, and the read takes the result or waits for it.
    void PaintAhead() const;
    /// A 1x1 opaque white texture shared by untextured draws.
    static const std::shared_ptr<Texture>& White();

    int width() const { return m_width; }
    int height() const { return m_height; }
    const std::string& name() const { return m_name; }
    /// The pixels; a painted texture paints them here on first use.
    const std::vector<uint8_t>& pixels() const;
    /// Whether the pixels exist yet (false for a painted texture nobody has read).
    bool painted() const { return !m_painter && !m_job; }
    /// Replaces the pixels; the size must match or the call is refused (returns false).
    bool SetPixels(std::vector<uint8_t> rgba);
    /// Replaces whole rows from `first_row` on with `rgba` (a multiple of a row's bytes that fits); a
    /// back end holding a recent version then sends only the changed rows. Refused (false) otherwise.
    bool SetRows(int first_row, const std::vector<uint8_t>& rgba);
    /// The rows [first, end) that hold every change since `version` (true), or false when a back end
    /// holding `version` must upload the whole picture.
    bool ChangedRowsSince(uint64_t version, int& first, int& end) const;
    uint64_t id() const { return m_id; }
    uint64_t version() const { return m_version; }
    bool filter_linear = true;
    /// Builds a mipmap chain on upload and samples it when minified (mesh textures seen from afar).
    bool mipmaps = false;

private:
    int m_width;
    int m_height;
    struct PaintLater {};
    Texture(int width, int height, Painter painter, std::string name, PaintLater);
    void AcceptPixels(std::vector<uint8_t> rgba) const;

    mutable std::vector<uint8_t> m_rgba;
    mutable Painter m_painter;
    mutable std::shared_ptr<PaintJob> m_job;  // painting ahead, on a pool thread or at the first read
    bool m_paints_anywhere = false;           // the painter may run on another thread
    std::string m_name;
    uint64_t m_id;
    uint64_t m_version = 1;
    // Versions from `m_rows_since` on differ only in the rows [m_rows_first, m_rows_end) (0: none).
    uint64_t m_rows_since = 0;
    int m_rows_first = 0, m_rows_end = 0;
};

}  // namespace engine
