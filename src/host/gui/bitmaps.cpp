// Bitmaps: a reader of Windows BMP files (1, 4 and 8 bits with a palette, 24 and 32 bits, no
// compression) with a cache, the program's bitmap calls (whole pictures stretched into a
// rectangle, parts copied 1:1 and clipped, one colour transparent), and labelled placeholders for
// pictures that are missing or that the layer does not draw (drawing files).
#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "gui/fonts.h"
#include "gui/gui.h"
#include "gui/screen.h"
#include "platform/layer.h"

using namespace zqhost::detail;

namespace zqhost::detail {

struct Image {
    int w = 0, h = 0;
    std::vector<uint32_t> rgb;  // rows top to bottom, 0xRRGGBB
};

namespace {

uint32_t U32(const std::vector<uint8_t> &d, size_t at) {
    return d[at] | (d[at + 1] << 8) | (d[at + 2] << 16) | (static_cast<uint32_t>(d[at + 3]) << 24);
}
uint16_t U16(const std::vector<uint8_t> &d, size_t at) { return static_cast<uint16_t>(d[at] | (d[at + 1] << 8)); }

}  // namespace

// Decodes a BMP held in memory; false when it is none the reader knows. The pixel offset of the
// file header is trusted only when it lies after the headers and the palette, since some tools
// write it wrongly; otherwise the pixels follow the palette.
bool Decode_Bmp(const std::vector<uint8_t> &d, Image &out) {
    if (d.size() < 54 || d[0] != 'B' || d[1] != 'M') return false;
    const uint32_t info = U32(d, 14);
    if (info < 40 || 14 + info > d.size()) return false;
    const auto width = static_cast<int32_t>(U32(d, 18));
    const auto height = static_cast<int32_t>(U32(d, 22));
    const int bpp = U16(d, 28);
    const uint32_t compression = U32(d, 30);
    uint32_t used = U32(d, 46);
    if (width <= 0 || height == 0 || width > 16384 || height > 16384 || height < -16384) return false;
    if (bpp != 1 && bpp != 4 && bpp != 8 && bpp != 24 && bpp != 32) return false;
    if (compression != 0 && !(compression == 3 && bpp == 32)) return false;
    const bool top_down = height < 0;
    const int h = top_down ? -height : height;
    std::vector<uint32_t> palette;
    const size_t pal_at = 14 + info + (compression == 3 && info == 40 ? 12 : 0);
    if (bpp <= 8) {
        if (used == 0 || used > (1u << bpp)) used = 1u << bpp;
        if (pal_at + used * 4 > d.size()) return false;
        for (uint32_t i = 0; i < used; ++i) palette.push_back(U32(d, pal_at + i * 4) & 0xFFFFFFu);
    }
    const size_t stride = ((static_cast<size_t>(width) * bpp + 31) / 32) * 4;
    const size_t after_headers = pal_at + palette.size() * 4;
    size_t bits = U32(d, 10);
    if (bits < after_headers || bits + stride * h > d.size()) bits = after_headers;
    if (bits + stride * h > d.size()) return false;
    out.w = width;
    out.h = h;
    out.rgb.assign(static_cast<size_t>(width) * h, 0);
    for (int row = 0; row < h; ++row) {
        const size_t src = bits + stride * static_cast<size_t>(top_down ? row : h - 1 - row);
        uint32_t *dst = &out.rgb[static_cast<size_t>(row) * width];
        for (int x = 0; x < width; ++x) {
            uint32_t c = 0;
            switch (bpp) {
                case 1: c = palette[std::min<size_t>((d[src + x / 8] >> (7 - x % 8)) & 1, palette.size() - 1)]; break;
                case 4: c = palette[std::min<size_t>((d[src + x / 2] >> (x % 2 ? 0 : 4)) & 15, palette.size() - 1)]; break;
                case 8: c = palette[std::min<size_t>(d[src + x], palette.size() - 1)]; break;
                case 24: c = d[src + x * 3] | (d[src + x * 3 + 1] << 8) | (d[src + x * 3 + 2] << 16); break;
                case 32: c = U32(d, src + x * 4) & 0xFFFFFFu; break;
            }
            dst[x] = c;
        }
    }
    return true;
}

}  // namespace zqhost::detail

namespace {

struct BitmapCache {
    std::map<std::string, std::shared_ptr<Image>> by_path;  // resolved path -> picture (null: unreadable)
    std::set<std::string> noted;                           // missing names already noted
};

BitmapCache &cache() {
    static BitmapCache c;
    return c;
}

bool Exists(const std::string &path) {
    FILE *f = Plat_Fopen(path.c_str(), "rb");
    if (!f) return false;
    std::fclose(f);
    return true;
}

// The file a bitmap name stands for: absolute as given; relative in the private data path, EXEC,
// the current directory (names matched ignoring case). Empty when none exists.
std::string Locate(const char *name) {
    const std::string n = Normalise(name);
    if (n.empty()) return "";
    if (n[0] == '/') return Exists(n) ? Resolve_Existing(n.c_str()) : "";
    const char *dirs[] = {CurOb_Privat_Datapath(), Env("EXEC"), "."};
    for (const char *d : dirs) {
        if (!d || !*d) continue;
        const std::string p = Resolve_Existing((Normalise(d) + "/" + n).c_str());
        if (Exists(p)) return p;
    }
    return "";
}

std::shared_ptr<Image> Load(const char *name) {
    const std::string path = Locate(name);
    if (path.empty()) return nullptr;
    BitmapCache &c = cache();
    if (auto it = c.by_path.find(path); it != c.by_path.end()) return it->second;
    std::vector<uint8_t> data;
    if (FILE *f = Plat_Fopen(path.c_str(), "rb")) {
        uint8_t buf[65536];
        size_t n;
        while ((n = std::fread(buf, 1, sizeof buf, f)) > 0) data.insert(data.end(), buf, buf + n);
        std::fclose(f);
    }
    auto img = std::make_shared<Image>();
    if (!Decode_Bmp(data, *img)) img = nullptr;
    c.by_path[path] = img;
    return img;
}

std::shared_ptr<Image> From_Dib(const HostDib *dib) {
    if (!dib || !dib->bits || dib->width <= 0 || dib->height <= 0) return nullptr;
    auto img = std::make_shared<Image>();
    img->w = dib->width;
    img->h = dib->height;
    img->rgb.resize(static_cast<size_t>(dib->width) * dib->height);
    const int bpp = dib->bits_per_pixel;
    const int stride = dib->bytes_per_row > 0 ? dib->bytes_per_row : ((dib->width * bpp + 31) / 32) * 4;
    for (int y = 0; y < dib->height; ++y) {
        const uint8_t *row = dib->bits + static_cast<size_t>(y) * stride;
        for (int x = 0; x < dib->width; ++x) {
            uint32_t c = 0;
            switch (bpp) {
                case 1: c = dib->palette ? dib->palette[(row[x / 8] >> (7 - x % 8)) & 1] : ((row[x / 8] >> (7 - x % 8)) & 1 ? 0xFFFFFFu : 0); break;
                case 4: c = dib->palette ? dib->palette[(row[x / 2] >> (x % 2 ? 0 : 4)) & 15] : 0; break;
                case 8: c = dib->palette ? dib->palette[row[x]] : Rgb(row[x], row[x], row[x]); break;
                case 24: c = row[x * 3] | (row[x * 3 + 1] << 8) | (row[x * 3 + 2] << 16); break;
                case 32: c = (row[x * 4] | (row[x * 4 + 1] << 8) | (row[x * 4 + 2] << 16)); break;
                default: break;
            }
            img->rgb[static_cast<size_t>(y) * dib->width + x] = c & 0xFFFFFFu;
        }
    }
    return img;
}

// A magenta frame with the picture's name, standing in for a picture the layer cannot draw.
void Placeholder(const std::string &label, int x1, int y1, int x2, int y2) {
    if (x1 > x2) std::swap(x1, x2);
    if (y1 > y2) std::swap(y1, y2);
    int cx1, cy1, cx2, cy2;
    Clip_Rect(cx1, cy1, cx2, cy2);
    const int ax1 = std::max(x1, cx1), ay1 = std::max(y1, cy1), ax2 = std::min(x2, cx2), ay2 = std::min(y2, cy2);
    if (ax1 > ax2 || ay1 > ay2) return;
    Fill_Rect(ax1, ay1, ax2, ay2, Rgb(255, 235, 250));
    constexpr uint32_t kMagenta = Rgb(230, 0, 200);
    Frame_Rect(x1, y1, x2, y2, kMagenta);
    const int font = RFONT_TOOLTIP;
    std::string t = label;
    while (!t.empty() && Text_Width(font, t.c_str(), static_cast<int>(t.size())) > x2 - x1 - 4) t.erase(0, 1);
    if (y2 - y1 >= 12 && !t.empty()) Draw_Text(x1 + 2, std::min(y2 - 2, y1 + 11), t, font, kMagenta);
}

void Missing(const char *name, int x1, int y1, int x2, int y2) {
    const std::string n = name ? name : "";
    if (cache().noted.insert(n).second) {
        Note("bitmap missing: " + n);
        std::printf("zqhost: Bild %s fehlt\n", n.c_str());
    }
    std::string base = Normalise(n.c_str());
    if (const size_t slash = base.find_last_of('/'); slash != std::string::npos) base = base.substr(slash + 1);
    Placeholder(base, x1, y1, x2, y2);
    Present(false);
}

// Copies the source rectangle of img to dx, dy 1:1 (stretched into dw x dh when stretch), within
// the clip and the destination rectangle; pixels of the transparent colour are skipped.
void Blit(const Image &img, int sx1, int sy1, int sx2, int sy2, int dx1, int dy1, int dx2, int dy2, bool stretch,
          bool transparent, uint32_t key) {
    if (sx2 < 0 || sy2 < 0) {
        sx1 = 0;
        sy1 = 0;
        sx2 = img.w - 1;
        sy2 = img.h - 1;
    }
    if (sx1 > sx2) std::swap(sx1, sx2);
    if (sy1 > sy2) std::swap(sy1, sy2);
    if (dx1 > dx2) std::swap(dx1, dx2);
    if (dy1 > dy2) std::swap(dy1, dy2);
    const int sw = sx2 - sx1 + 1, sh = sy2 - sy1 + 1;
    const int dw = dx2 - dx1 + 1, dh = dy2 - dy1 + 1;
    int cx1, cy1, cx2, cy2;
    Clip_Rect(cx1, cy1, cx2, cy2);
    cx1 = std::max(cx1, dx1);
    cy1 = std::max(cy1, dy1);
    cx2 = std::min(cx2, dx2);
    cy2 = std::min(cy2, dy2);
    ScreenGuard g;
    Screen &s = Scr();
    const int w = stretch ? dw : sw, h = stretch ? dh : sh;
    for (int y = 0; y < h; ++y) {
        const int ty = dy1 + y;
        if (ty < cy1 || ty > cy2) continue;
        const int syy = sy1 + (stretch ? static_cast<int>(static_cast<long>(y) * sh / dh) : y);
        if (syy < 0 || syy >= img.h) continue;
        for (int x = 0; x < w; ++x) {
            const int tx = dx1 + x;
            if (tx < cx1 || tx > cx2) continue;
            const int sxx = sx1 + (stretch ? static_cast<int>(static_cast<long>(x) * sw / dw) : x);
            if (sxx < 0 || sxx >= img.w) continue;
            const uint32_t c = img.rgb[static_cast<size_t>(syy) * img.w + sxx];
            if (transparent && c == key) continue;
            s.pixels[static_cast<size_t>(ty) * s.w + tx] = c;
        }
    }
    Mark_Dirty(std::max(cx1, dx1), std::max(cy1, dy1), std::min(cx2, dx2), std::min(cy2, dy2));
    Present(false);
}

bool Keyed(int mode, int r, int g, int b) { return mode != 0 && !(r < 0 && g < 0 && b < 0); }

}  // namespace

namespace zqhost::detail {

void Reset_Bitmaps() { cache() = BitmapCache{}; }

}  // namespace zqhost::detail

void pxDrawDIB(const HostDib *dib, int x1, int y1, int x2, int y2) {
    const auto img = From_Dib(dib);
    if (!img) return Missing("(DIB)", x1, y1, x2, y2);
    Blit(*img, 0, 0, -1, -1, x1, y1, x2, y2, true, false, 0);
}

void pxDrawTransparentDIB(const char *file, int x1, int y1, int x2, int y2, int mode, int, int r, int g,
                          int b) {
    const auto img = Load(file);
    if (!img) return Missing(file, x1, y1, x2, y2);
    Blit(*img, 0, 0, -1, -1, x1, y1, x2, y2, true, Keyed(mode, r, g, b), Rgb(r & 255, g & 255, b & 255));
}

void pxDrawTransparentDIB(const HostDib *dib, int x1, int y1, int x2, int y2, int mode, int, int r, int g,
                          int b) {
    const auto img = From_Dib(dib);
    if (!img) return Missing("(DIB)", x1, y1, x2, y2);
    Blit(*img, 0, 0, -1, -1, x1, y1, x2, y2, true, Keyed(mode, r, g, b), Rgb(r & 255, g & 255, b & 255));
}

void pxDrawPartialTransparentDIB(const char *file, int sx1, int sy1, int sx2, int sy2, int dx1, int dy1,
                                 int dx2, int dy2, int mode, int, int r, int g, int b) {
    const auto img = Load(file);
    if (!img) return Missing(file, dx1, dy1, dx2, dy2);
    Blit(*img, sx1, sy1, sx2, sy2, dx1, dy1, dx2, dy2, false, Keyed(mode, r, g, b), Rgb(r & 255, g & 255, b & 255));
}

void pxDrawPartialTransparentDIB(const HostDib *dib, int sx1, int sy1, int sx2, int sy2, int dx1, int dy1,
                                 int dx2, int dy2, int mode, int, int r, int g, int b) {
    const auto img = From_Dib(dib);
    if (!img) return Missing("(DIB)", dx1, dy1, dx2, dy2);
    Blit(*img, sx1, sy1, sx2, sy2, dx1, dy1, dx2, dy2, false, Keyed(mode, r, g, b), Rgb(r & 255, g & 255, b & 255));
}

void Draw_RPC_File(const char *file, int x, int y) {
    // Drawing files are not drawn: a labelled frame of their usual size stands in.
    const std::string n = file ? file : "";
    if (cache().noted.insert("rpc:" + n).second) Note("drawing file shown as placeholder: " + n);
    std::string base = Normalise(n.c_str());
    if (const size_t slash = base.find_last_of('/'); slash != std::string::npos) base = base.substr(slash + 1);
    Placeholder("Zeichnung " + base, x, y, x + 159, y + 99);
    Present(false);
}

void Draw_TreeViewImage(const void *image, int x, int y) {
    const auto *img = static_cast<const HostImage *>(image);
    if (!img) return;
    // Like every pixel call, within the clip: a row picture scrolled half out of an area's view
    // does not reach over the sheet around it.
    Draw_Image(img, x - img->width / 2, y - img->height / 2, true);
    Present(false);
}
