#include "characters/CharacterData.hpp"

#include "engine/base/Random.hpp"

namespace qm {

const eng::AudioClip* CharacterData::GetRandomClip(const ClipList* t_AudioClips) {
    if (t_AudioClips == nullptr || t_AudioClips->empty()) return nullptr;
    if (t_AudioClips->size() == 1) return t_AudioClips->front();
    // Clip choice is a cosmetic draw: which step sound plays must never shift the rules' stream.
    const int index = eng::Random::Cosmetic().Range(0, static_cast<int>(t_AudioClips->size()));
    return (*t_AudioClips)[static_cast<std::size_t>(index)];
}

}  // namespace qm
