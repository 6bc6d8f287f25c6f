/*
 * Renders a looping sequence block by block, keeping recent blocks for reuse. The constructor
 * flattens the tracks into events sorted by start; Block then answers from a kept slot or has
 * RenderNext fill the least recently used one. Reading in order carries the sounding cursors from
 * block to block, and round the loop's end, while a jump goes through Seek, which rebuilds them.
 */
#include "engine/audio/SequenceStream.hpp"

#include <algorithm>
#include <cmath>

namespace eng {

SequenceStream::SequenceStream(SynthSequence t_Sequence) : m_Sequence(std::move(t_Sequence)) {
    const double step = m_Sequence.StepSeconds();
    m_Frames = SynthSamples(step * m_Sequence.steps);
    for (const SynthTrack& track : m_Sequence.tracks) {
        const double slide = std::exp2(track.slide / 12.0);
        for (const SynthNote& note : track.notes) {
            Event e;
            // Worked out from the step number, not summed note by note, so rounding does not build
            // up. At tempo 120 with 4 steps a beat, a step is 0.125 s and step 3 starts at sample
            // 18000.
            e.start = SynthSamples(step * note.step);
            e.seconds = step * note.length + track.instrument.release;
            e.length = SynthSamples(e.seconds);
            // Points into m_Sequence's own tracks, which must not change while events or cursors
            // use them.
            e.voice = &track.instrument;
            e.from = note.frequency;
            e.to = static_cast<float>(note.frequency * slide);
            e.releaseAt = static_cast<float>(step * note.length);
            if (e.start < m_Frames && e.length > 0) m_Events.push_back(e);
        }
    }
    // Seek's binary search and RenderNext's walk through the events both rely on this order.
    std::stable_sort(m_Events.begin(), m_Events.end(),
                     [](const Event& a, const Event& b) { return a.start < b.start; });
    m_Next = kNotReady;  // the first read finds its notes: nothing is worked out before playback
}

void SequenceStream::Seek(std::size_t t_Index) {
    const std::size_t at = t_Index * kBlock;
    m_Sounding.clear();
    m_Next = t_Index;
    m_NextEvent = static_cast<std::size_t>(std::lower_bound(m_Events.begin(), m_Events.end(), at,
                                                            [](const Event& e, std::size_t s) { return e.start < s; }) -
                                           m_Events.begin());
    // Notes begun before this point and still sounding: this pass's, and the tails of the loop's
    // last notes wrapping round to its start.
    for (std::size_t i = 0; i < m_Events.size(); ++i) {
        const Event& e = m_Events[i];
        std::size_t into = 0;
        if (e.start < at && e.start + e.length > at)
            into = at - e.start;
        else if (e.start + e.length > m_Frames && at < e.start + e.length - m_Frames)
            into = at + m_Frames - e.start;
        else
            continue;
        Sounding s{i, 0, VoiceCursor(*e.voice, e.from, e.to, e.seconds, e.releaseAt)};
        s.cursor.Skip(into);
        m_Sounding.push_back(std::move(s));
    }
}

// Renders block m_Next, which must begin inside the loop or the length would underflow. The slot
// is zeroed first because the cursors add into it.
void SequenceStream::RenderNext(Kept& t_Slot) {
    const std::size_t begin = m_Next * kBlock;
    const std::size_t length = std::min(kBlock, m_Frames - begin);
    t_Slot.samples.assign(kBlock, 0.0f);
    t_Slot.index = m_Next;
    t_Slot.length = length;
    for (; m_NextEvent < m_Events.size() && m_Events[m_NextEvent].start < begin + length; ++m_NextEvent) {
        const Event& e = m_Events[m_NextEvent];
        m_Sounding.push_back(
            {m_NextEvent, e.start - begin, VoiceCursor(*e.voice, e.from, e.to, e.seconds, e.releaseAt)});
    }
    for (Sounding& s : m_Sounding) {
        s.cursor.Add(t_Slot.samples.data() + s.offset, length - s.offset);
        // The offset counts only in the block where a note starts; from then on it sounds from the
        // block's first sample.
        s.offset = 0;
    }
    m_Sounding.erase(
        std::remove_if(m_Sounding.begin(), m_Sounding.end(), [](const Sounding& s) { return s.cursor.Done(); }),
        m_Sounding.end());
    const float gain = m_Sequence.volume;
    for (std::size_t i = 0; i < length; ++i) t_Slot.samples[i] = std::clamp(t_Slot.samples[i] * gain, -1.0f, 1.0f);
    ++m_Rendered;
    // Straight on: the next block, or round to the start with the wrapped tails still sounding.
    ++m_Next;
    if (m_Next * kBlock >= m_Frames) {
        m_Next = 0;
        m_NextEvent = 0;
    }
}

// Past the loop's end this gives null and a length of 0. The pointer is good only until its slot
// is rendered over, which a later call may do.
const float* SequenceStream::Block(std::size_t t_Index, std::size_t& t_Length) {
    t_Length = 0;
    if (t_Index * kBlock >= m_Frames) return nullptr;
    ++m_Clock;
    Kept* oldest = &m_Kept[0];
    for (Kept& k : m_Kept) {
        if (k.index == t_Index) {
            k.used = m_Clock;
            t_Length = k.length;
            return k.samples.data();
        }
        if (k.used < oldest->used) oldest = &k;
    }
    // Seeking replays every sounding note from its start, so it is skipped when the wanted block
    // is the next in line.
    if (t_Index != m_Next) Seek(t_Index);
    RenderNext(*oldest);
    oldest->used = m_Clock;
    t_Length = oldest->length;
    return oldest->samples.data();
}

}  // namespace eng
