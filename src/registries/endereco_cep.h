#pragma once

#include <QString>

class Dataset;
class Field;

// The address behind a CEP, shared by the registries that keep an address (customers, suppliers):
// the shop's table `cep` first, then, when the CEP service is named in servicos.ini, that service.
struct EnderecoCep
{
    bool achado = false;
    QString cep, bairro, tipologradouro, logradouro, uf, cidade;
};
// Looks the CEP up; a CEP the service gives is added to the table `cep` for the next time.
EnderecoCep ProcurarCep(const QString& cep);
// Typing a CEP into a row with the columns endereco, bairro, logradouro, uf, cidade and pais: an
// unknown one is told ("... assim que <quando> faça o cadastro desse novo CEP !!!") and stored as
// typed; a known one stores the CEP, adds its district and street type to their tables when
// missing, and copies its address into the row (after asking, when the row already holds another
// address). True when the CEP was found.
bool AplicarCep(Dataset& ds, Field& campoCep, const QString& texto, const QString& quando);
