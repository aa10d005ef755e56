// Row bands of scrollable view areas: long lists of rows of equal height whose items the area holds
// only for the rows in view (and one row on either side), built by the owner as rows come into
// view. The rows' items are linked into the area's list at the place where the band was added, so
// everything that walks the list (drawing, hit tests, the edit chain, the hover wait) sees them in
// the order of the whole list.
//
// A band knows the item its rows follow: the item before it when it was added, or the end of the
// band it directly follows (two tables one after the other). The rows built form one run
// first..last in list order; a view that moves builds the run anew. While an edit or a hover wait
// walks the items (the area is busy) runs only grow, so that no item it holds goes away.
#include <algorithm>
#include <unordered_set>

#include "itools/tracked_alloc.h"
#include "screenkit/screen_utils.h"
#include "screenkit/sva.h"
#include "screenkit/sva_internal.h"

struct SvaRowBand {
    SvaRowBuilder build;
    void *owner;
    int key;
    int y, row_height, rows;
    int first, last;         // rows built (first > last: none)
    bool whole;              // built whole when added (comparisons), never changed
    SvaItem *before;         // the rows follow this item (null: the head of the list) ...
    SvaRowBand *follows;     // ... or the end of this band, when the band was added right after it
    SvaItem *last_item;      // last item of the rows built (null: none)
    SvaRowBand *next;
};

namespace {

const char kSource[] = "sva_bands.cpp";

bool whole_bands = false;

// The item the band's rows follow, and the band's last item (its start when nothing is built).
SvaItem *Band_Before(const SvaRowBand &b);
SvaItem *Band_End(const SvaRowBand &b) { return b.last_item ? b.last_item : Band_Before(b); }
SvaItem *Band_Before(const SvaRowBand &b) { return b.follows ? Band_End(*b.follows) : b.before; }

bool Built(const SvaRowBand &b) { return b.first <= b.last; }

// Adds the items of rows r0..r1 right after `at` (null: at the head). Answers the last new item,
// null when the rows added none. The content extent stays as the band claimed it unless `claim`.
SvaItem *Build_After(ScrollViewArea &s, SvaRowBand &b, SvaItem *at, int r0, int r1, bool claim) {
    SvaItem *tail = at ? at->next : s.first;
    SvaItem *const last_before = s.last;
    if (at) at->next = nullptr;
    else s.first = nullptr;
    s.last = at;
    const int w = s.content_w, h = s.content_h, marking = s.marking_results;
    s.marking_results = 0;
    const int area = SVA_Number(&s);
    for (int r = r0; r <= r1; ++r) b.build(area, b.owner, r);
    s.marking_results = marking;
    if (!claim) {
        s.content_w = w;
        s.content_h = h;
    }
    SvaItem *const added = s.last != at ? s.last : nullptr;
    if (s.last) s.last->next = tail;
    else s.first = tail;
    if (tail) s.last = last_before;
    return added;
}

// Unlinks and frees the rows built; the band holds none afterwards.
void Drop_Rows(ScrollViewArea &s, SvaRowBand &b) {
    if (b.last_item) {
        SvaItem *before = Band_Before(b);
        SvaItem *it = before ? before->next : s.first;
        SvaItem *const after = b.last_item->next;
        SvaItem *const last = b.last_item;
        if (before) before->next = after;
        else s.first = after;
        if (s.last == last) s.last = before;
        for (;;) {
            SvaItem *next = it->next;
            const bool end = it == last;
            SVA_Free_Item(it);
            if (end) break;
            it = next;
        }
    }
    b.last_item = nullptr;
    b.first = 0;
    b.last = -1;
}

// Rows r0..r1 added in front of the rows built, or behind them.
void Prepend(ScrollViewArea &s, SvaRowBand &b, int r0, int r1) {
    if (r0 > r1) return;
    SvaItem *added = Build_After(s, b, Band_Before(b), r0, r1, false);
    if (!Built(b)) {
        b.last_item = added;
        b.last = r1;
    }
    b.first = r0;
}

void Append_Rows(ScrollViewArea &s, SvaRowBand &b, int r0, int r1) {
    if (r0 > r1) return;
    SvaItem *added = Build_After(s, b, Band_End(b), r0, r1, false);
    if (added) b.last_item = added;
    if (!Built(b)) b.first = r0;
    b.last = r1;
}

// The rows whose bands lie in the view at origin oy of height vh, widened by one row either side.
void Rows_In_View(const SvaRowBand &b, int oy, int vh, int &r0, int &r1) {
    const int h = std::max(1, b.row_height);
    const auto row_at = [&](int y) { return y < b.y ? -1 - (b.y - y - 1) / h : (y - b.y) / h; };
    r0 = std::max(0, row_at(oy) - 1);
    r1 = std::min(b.rows - 1, row_at(oy + vh) + 1);
}

void Sync(ScrollViewArea &s, SvaRowBand &b, int oy, int vh) {
    if (b.whole || b.rows <= 0) return;
    int r0 = 0, r1 = -1;
    Rows_In_View(b, oy, vh, r0, r1);
    if (r0 > r1) {
        if (!s.busy) Drop_Rows(s, b);
        return;
    }
    if (!Built(b)) {
        Append_Rows(s, b, r0, r1);
        return;
    }
    if (s.busy) {
        // Only more rows: an edit chain or a hover wait may hold any item built.
        Prepend(s, b, std::min(r0, b.first), b.first - 1);
        Append_Rows(s, b, b.last + 1, std::max(r1, b.last));
        return;
    }
    if (r0 == b.first && r1 == b.last) return;
    Drop_Rows(s, b);
    Append_Rows(s, b, r0, r1);
}

}  // namespace

void Add_Row_Band_to_SVA(int area, int y, int row_height, int rows, SvaRowBuilder build, void *owner, int key) {
    ScrollViewArea *s = SVA_Slot(area);
    if (!s || !build) return;
    // A band that cannot be had ends the session with its note: a sheet without its rows would
    // show a table shorter than the one the position holds.
    auto *b = static_cast<SvaRowBand *>(
        Memory_Required(Tracked_Calloc(kSource, __LINE__, "null", 1, sizeof(SvaRowBand))));
    b->build = build;
    b->owner = owner;
    b->key = key;
    b->y = y;
    b->row_height = row_height;
    b->rows = std::max(0, rows);
    b->first = 0;
    b->last = -1;
    b->before = s->last;
    // Right after a band (its end is the list's end, the head included): the new band follows it,
    // since that band's end moves as its rows are built.
    SvaRowBand **tail = &s->bands;
    for (; *tail; tail = &(*tail)->next)
        if (Band_End(**tail) == s->last) {
            b->follows = *tail;
            b->before = nullptr;
        }
    *tail = b;
    if (b->rows == 0) return;
    if (whole_bands) {
        b->whole = true;
        b->last_item = Build_After(*s, *b, Band_End(*b), 0, b->rows - 1, true);
        b->last = b->rows - 1;
        return;
    }
    // The rows in view at the area's remembered origin, then the first and the last row measured
    // for the content extent: built for the claim and dropped again.
    int r0 = 0, r1 = -1;
    Rows_In_View(*b, s->scroll_y, s->y2 - s->y1, r0, r1);
    if (r0 <= r1) {
        b->last_item = Build_After(*s, *b, Band_End(*b), r0, r1, true);
        b->first = r0;
        b->last = r1;
    }
    for (int r : {0, b->rows - 1}) {
        if (r >= b->first && r <= b->last) continue;
        SvaRowBand probe = *b;
        probe.follows = nullptr;
        probe.before = Band_End(*b);
        probe.first = 0;
        probe.last = -1;
        probe.last_item = Build_After(*s, probe, probe.before, r, r, true);
        if (probe.last_item) probe.last = probe.first = r;
        Drop_Rows(*s, probe);
    }
}

void Drop_SVA_Row_Band(int area, const void *owner, int key) {
    ScrollViewArea *s = SVA_Slot(area);
    if (!s) return;
    for (SvaRowBand **p = &s->bands; *p; p = &(*p)->next) {
        SvaRowBand *b = *p;
        if (b->owner != owner || b->key != key) continue;
        Drop_Rows(*s, *b);
        // A band that followed this one now follows what this one followed.
        for (SvaRowBand *o = s->bands; o; o = o->next)
            if (o->follows == b) {
                o->follows = b->follows;
                o->before = b->before;
            }
        *p = b->next;
        Tracked_Free(kSource, __LINE__, "null", b);
        return;
    }
}

void Set_SVA_Row_Bands_Whole(int on) { whole_bands = on != 0; }

int SVA_Row_Band_Rows_Held(int area) {
    const ScrollViewArea *s = SVA_Slot(area);
    int n = 0;
    for (const SvaRowBand *b = s ? s->bands : nullptr; b; b = b->next)
        if (Built(*b)) n += b->last - b->first + 1;
    return n;
}

void SVA_Sync_Bands(ScrollViewArea &s, int oy, int vh) {
    for (SvaRowBand *b = s.bands; b; b = b->next) Sync(s, *b, oy, vh);
}

void SVA_Bands_Before_Step(ScrollViewArea &s, const SvaItem *it) {
    for (SvaRowBand *b = s.bands; b; b = b->next) {
        if (b->whole || b->rows <= 0) continue;
        if (Band_Before(*b) == it) {
            // The chain enters the band from above (it null: the band heads the list, and the
            // chain comes round to the page's top): at its first row.
            if (!Built(*b) || b->first > 0) {
                Drop_Rows(s, *b);
                Append_Rows(s, *b, 0, 0);
            }
        } else if (it && Built(*b) && b->last_item == it && b->last < b->rows - 1) {
            Append_Rows(s, *b, b->last + 1, b->last + 1);  // on to the next row
        }
    }
}

void SVA_Bands_Before_Back_Step(ScrollViewArea &s, const SvaItem *it) {
    // it null: the chain comes round to the page's end, below the band that ends the list.
    for (SvaRowBand *b = s.bands; b; b = b->next) {
        if (b->whole || b->rows <= 0) continue;
        const SvaItem *end = Band_End(*b);
        const SvaItem *after = end ? end->next : s.first;
        const SvaItem *before = Band_Before(*b);
        const SvaItem *first_built = Built(*b) && b->last_item ? (before ? before->next : s.first) : nullptr;
        if (after == it) {
            // The chain enters the band from below: at its last row. Only rows before `it` go.
            if (!Built(*b) || b->last < b->rows - 1) {
                Drop_Rows(s, *b);
                Append_Rows(s, *b, b->rows - 1, b->rows - 1);
            }
        } else if (it && first_built == it && b->first > 0) {
            Prepend(s, *b, b->first - 1, b->first - 1);  // back to the row before
        }
    }
}

void SVA_Free_Bands(ScrollViewArea &s) {
    for (SvaRowBand *b = s.bands; b;) {
        SvaRowBand *next = b->next;
        Tracked_Free(kSource, __LINE__, "null", b);
        b = next;
    }
    s.bands = nullptr;
}

void SVA_Forget_Cut_Bands(ScrollViewArea &s) {
    std::unordered_set<const SvaItem *> kept;
    for (const SvaItem *it = s.first; it; it = it->next) kept.insert(it);
    // Bands stand in the list in the order they were added: from the first whose place or rows went
    // with the cut, every band went (their items were freed by the cut).
    SvaRowBand **p = &s.bands;
    for (; *p; p = &(*p)->next) {
        const SvaRowBand &b = **p;
        const SvaItem *before = Band_Before(b);
        if ((before && !kept.count(before)) || (b.last_item && !kept.count(b.last_item))) break;
    }
    for (SvaRowBand *b = *p; b;) {
        SvaRowBand *next = b->next;
        Tracked_Free(kSource, __LINE__, "null", b);
        b = next;
    }
    *p = nullptr;
}
