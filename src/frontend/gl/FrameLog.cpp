/*
 * Writes one line of text per frame: its times and draw counts, then notes on the rarer work done
 * in it. open() must succeed before add() has any effect; line() builds the text from its
 * arguments alone and can be used without a file.
 */
#include "frontend/gl/FrameLog.h"

#include <vector>

namespace velmora::frontend {

FrameLog::~FrameLog() {
    if (file_) std::fclose(file_);
}

bool FrameLog::open(const std::string& path) {
    // A second open() closes the earlier log first. If the new one cannot be opened, `file_` is
    // left null and add() does nothing.
    if (file_) std::fclose(file_);
    file_ = std::fopen(path.c_str(), "w");
    if (!file_) return false;
    std::fputs(
        "# frame N ms TOTAL step ENGINE draw CALLS finish GPU calls N triangles N | what "
        "else the frame did\n",
        file_);
    return true;
}

void FrameLog::add(const Frame& frame, const DrawStats& draw) {
    if (!file_) return;
    const std::string text = line(frame, draw);
    std::fputs(text.c_str(), file_);
    std::fputc('\n', file_);
}

std::string FrameLog::line(const Frame& frame, const DrawStats& draw) {
    // The total is step, draw and finish; `cpuSeconds` is printed beside it but not added. Times
    // of 0.004, 0.006 and 0.002 seconds print as "ms 12.00".
    const double total = frame.stepSeconds + frame.drawSeconds + frame.finishSeconds;
    char head[200];
    std::snprintf(
        head, sizeof head,
        "frame %ld ms %.2f step %.2f draw %.2f finish %.2f cpu %.2f calls %d triangles %ld",
        frame.number, total * 1000.0, frame.stepSeconds * 1000.0, frame.drawSeconds * 1000.0,
        frame.finishSeconds * 1000.0, frame.cpuSeconds * 1000.0, draw.drawCalls, draw.triangles);
    std::vector<std::string> notes;
    // "3 textures uploaded": a count of things and what happened to them, when there were any.
    const auto counted = [&notes](long count, const char* thing, const char* what) {
        if (count <= 0) return;
        notes.push_back(std::to_string(count) + " " + thing + (count == 1 ? " " : "s ") + what);
    };
    char note[96];
    if (!frame.sceneLoaded.empty()) notes.push_back("scene " + frame.sceneLoaded + " loaded");
    counted(draw.programsLinked, "program", "linked");
    if (draw.shadowMapDrawn) notes.emplace_back("shadow map drawn");
    if (draw.rebuiltBatches > 0) {
        // One batch of 1536 bytes reads "1 root rebuilt (1.5 KB)".
        std::snprintf(note, sizeof note, "%d root%s rebuilt (%.1f KB)", draw.rebuiltBatches,
                      draw.rebuiltBatches == 1 ? "" : "s",
                      static_cast<double>(draw.meshBytes) / 1024.0);
        notes.emplace_back(note);
    }
    counted(draw.texturesUploaded, "texture", "uploaded");
    if (draw.atlasBytes > 0) {
        std::snprintf(note, sizeof note, "atlas %.1f KB sent",
                      static_cast<double>(draw.atlasBytes) / 1024.0);
        notes.emplace_back(note);
    }
    counted(draw.glyphsMade, "glyph", "made");
    std::string out = head;
    // The bar goes before the first note and commas before the others, so a frame without notes
    // ends at its triangle count.
    for (std::size_t i = 0; i < notes.size(); ++i) out += (i == 0 ? " | " : ", ") + notes[i];
    return out;
}

}  // namespace velmora::frontend
