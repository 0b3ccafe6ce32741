/*
 * Keeps one replaceable callback for the whole program and asks it afresh on each query; unset,
 * the answer is empty.
 */
#include "platform/audioinputs.h"

namespace tamsel {

namespace {

std::function<QByteArray()>& choice() {
    static std::function<QByteArray()> read;
    return read;
}

}  // namespace

void setAudioInputChoice(std::function<QByteArray()> read) {
    choice() = std::move(read);
}

QByteArray chosenAudioInput() {
    return choice() ? choice()() : QByteArray();
}

}  // namespace tamsel
