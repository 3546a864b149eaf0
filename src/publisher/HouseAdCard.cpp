/*
 * Passes texts and visibility on to the card's widgets, skipping any reference that is not set.
 * Close only calls onClose and does not hide the card, so the owner of that callback decides
 * whether the press counts.
 */
#include "publisher/HouseAdCard.h"

void HouseAdCard::Show(const std::string& title, const std::string& body,
                       const std::string& closeText) {
    if (titleText) titleText->setText(title);
    if (closeLabel) closeLabel->setText(closeText);
    if (bodyText) bodyText->setText(body);
    gameObject()->SetActive(true);
}

void HouseAdCard::SetCountdown(const std::string& text) {
    if (countdownText) countdownText->setText(text);
}

void HouseAdCard::ShowCloseButton(bool show) {
    if (closeButton) closeButton->SetActive(show);
}

void HouseAdCard::Hide() {
    gameObject()->SetActive(false);
}

void HouseAdCard::Close() {
    if (onClose) onClose();
}
