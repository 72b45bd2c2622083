#pragma once

#include "support/boleto_teste.h"

#include <QDate>
#include <vector>

// A bank whose records follow no larger bank's layout, with one title its rules take: what the
// beneficiary needs (null keeps NovoBoleto's value), the printed nosso número and the bar code's
// free field the bank's layout gives for it, and the layouts the bank writes.
struct BancoProprio
{
    const char* nome;
    TZEDiTipoCobranca tipo;
    const char* agencia;
    const char* agenciaDigito;
    const char* operacao;
    const char* convenio;
    const char* codigoCedente;
    const char* carteira;
    qint64 nossoNumero;
    QDate vencimento;
    const char* campoNossoNumero;
    const char* campoLivre;
    bool cnab400;
    bool cnab240;
    bool detalhe710 = false;
};

// One row per bank (two for a bank whose wallets number differently).
const std::vector<BancoProprio>& BancosProprios();
// The first row of the collection type.
const BancoProprio& BancoProprioDoTipo(TZEDiTipoCobranca tipo);
// A boleto component set up for the row with titles of 2500,75 + i cents, nosso número the row's
// plus i, in its list.
std::unique_ptr<TZEDiBoleto> BoletoDoBancoProprio(const BancoProprio& banco, TZEDiLayoutRemessa layout,
                                                  int titulos);
// Draws the 44 digits as interleaved 2 of 5 with zint into a PNG in the folder and gives back what
// zbarimg reads from it.
QString LidoDoDesenhoIntercalado(const QString& codigo, const QString& pasta);

// A field of a record: first and last positions (1-based) and the text it must hold.
struct Posicao
{
    int de;
    int ate;
    QString texto;
};
// Checks each field of the record, naming the positions on a mismatch.
void ConferirPosicoes(const QString& registro, std::initializer_list<Posicao> posicoes);
// A guarantor who is a person (CPF 987.654.321-00, Maria Souza, an address in Santos).
void ComAvalistaPessoa(TZEDiTitulo& titulo);
// Invoices NF1 ... NFn of 1,00 ... n,00 issued on the n-th of March 2025, each key of its digit, and
// the 80-position block a record "4" writes for the i-th of them.
void ComNotas(TZEDiTitulo& titulo, int n);
QString BlocoNota(int i);
// n blanks, n zeros, and the CNAB 400 trailer line of a hand-made return.
QString Brancos(int n);
QString Zeros(int n);
QString Trailer400();
