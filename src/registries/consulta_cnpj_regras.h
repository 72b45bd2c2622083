#pragma once

#include <QByteArray>
#include <QString>
#include <functional>
#include <stdexcept>

class Dataset;

// What the CNPJ service tells of a company, one text per key of its reply (`cnpj`: the company the
// reply speaks of, as the service writes it; empty when the reply does not say).
struct DadosCnpj
{
    QString tipo, nome, fantasia, logradouro, numero, complemento, bairro, municipio, uf, cep, situacao;
    QString cnpj;
};

// A lookup that did not give a company: the text is the message the user sees.
class FalhaConsultaCnpj : public std::runtime_error
{
public:
    explicit FalhaConsultaCnpj(const QString& texto) : std::runtime_error(texto.toStdString()), texto_(texto)
    {}
    const QString& texto() const { return texto_; }

private:
    QString texto_;
};

// The service's address (scheme and host, the path "/v1/cnpj/" is added): servicos.ini
// [cnpj] endereco, else the public service. Tests and installations may set it.
QString& EnderecoConsultaCnpj();

// Reads the service's reply: a JSON object whose "status" is "OK" for a company found.
// Anything else (another status, a reply that is not a JSON object) raises FalhaConsultaCnpj.
DadosCnpj LerRespostaCnpj(const QByteArray& resposta);

// GETs <address>/v1/cnpj/<digits> over verified TLS and reads the reply; a transport failure,
// an HTTP error, an unreadable reply or one that speaks of another CNPJ raises FalhaConsultaCnpj
// with the reason.
DadosCnpj ConsultarCnpjWeb(const QString& digitos);

// Copies the data into the dataset's current row (put in edit, never saved here): the name and
// trade name only when empty, at most 60 characters; the address always; `referencia` only for
// the customer table; the CEP as 5 digits, "-", 3 digits; `estado` the state's name. A browsed
// row is put in edit by `editar` when given (a registry's own edit, with its right and its
// question; false or a silent abort leaves the row untouched), else directly.
void GravarDadosCnpj(const DadosCnpj& dados, Dataset& ds, const QString& tabela,
                     const std::function<bool()>& editar = {});
