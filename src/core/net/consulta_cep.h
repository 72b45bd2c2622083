#pragma once

#include <QByteArray>
#include <QString>

// The address of a CEP as the CEP service answers it.
struct TCep
{
    QString cep;
    QString logradouro;
    QString bairro;
    QString cidade;
    QString uf;
    int cod_ibge_municipio = 0;
    int cod_ibge_estado = 0;
};

// Looks a CEP up at the CEP service (servicos.ini [cep]): GET <address>/cep?key=<key>&val=<CEP>,
// answered by an XML document whose root holds "resultado" (0: not found), "msg_error" and the
// fields of TCep.
class TConsultaCep
{
public:
    // An empty key means the service's free-access key.
    explicit TConsultaCep(const QString& chave = {});
    // Fills the record from the service. Any failure (no connection, an HTTP error, an answer
    // that is not XML, a CEP not found, an answer for another CEP) is written to the activity
    // log and swallowed: the record keeps what it had received so far.
    void Consultar(const QString& cep, TCep& resultado);
    const QString& chave() const { return chave_; }

private:
    QString chave_;
};

// Reads an answer of the CEP service into the record; raises std::runtime_error with the
// service's reason (or "CEP não encontrado.") when "resultado" is 0, and when the text is not XML.
void LerRespostaCep(const QByteArray& xml, TCep& resultado);

// The IBGE code of the CEP's city (0 when it cannot be had), keeping the table `cidade` in step
// with the answer: a city missing from it is inserted, one without the code gets it.
int ConsultarCepCidade(const QString& cep);
