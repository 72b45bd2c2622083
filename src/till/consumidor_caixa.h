#pragma once

#include <QString>
#include <optional>

// The consumer on the current sale's row of this workstation (`cfbalcao` + machine code, local
// database): the CPF and name the receipt and the NFC-e take, and the address for a non-fiscal
// receipt.

struct ConsumidorCaixa
{
    QString cpf;
    QString nome;
    QString endereco;
};

// The CPF handed to the receipt by the last confirmed prompt (empty after a new prompt starts).
QString& CpfNotaConsumidor();
// The current sale's customer name (the cash desk's current customer), handed over by the last
// confirmed prompt that named one.
QString& ClienteNotaConsumidor();

// A new prompt: the hand-over CPF and the row's CPF emptied; with a customer name, the row takes it.
// Returns what the row holds then.
ConsumidorCaixa IniciarConsumidorCaixa(const std::optional<QString>& cliente);
// A typed CPF (dots and dash allowed) with 11 digits and right check digits.
bool CpfConsumidorValido(const QString& cpf);
// As CpfConsumidorValido; when not valid the user is told and false.
bool CpfConsumidorAceito(const QString& cpf);
// Checks and stores the consumer on the row, then hands CPF and name over. False, with the user
// told, when the CPF is refused or has no name.
bool ConfirmarConsumidorCaixa(const ConsumidorCaixa& consumidor);
// What the row holds now (all empty without a row).
ConsumidorCaixa LerConsumidorCaixa();
// Puts a consumer back on the row as it was read, the CPF as it was stored.
void RestaurarConsumidorCaixa(const ConsumidorCaixa& consumidor);
