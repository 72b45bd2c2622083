#pragma once

// The approximate-tax table IBPT publishes ("De Olho no Imposto"): one row per NCM code of goods
// or per service code, with the approximate federal, state and municipal rates, read from the
// published semicolon-separated file. The issuing code finds a product's row with `Localizar`.

#include "fiscal/dfe/dfe_exception.h"
#include "fiscal/nfe/model/colecao.h"

#include <QDate>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <functional>

namespace nfe {

class EZEDiIBPTax : public EZEDiException
{
public:
    using EZEDiException::EZEDiException;
};

struct TZEDiIBPTaxRegistro
{
    // 0 goods (NCM), 1 services, 2 rentals: the kind of `Codigo`.
    std::uint8_t Tabela = 0;
    QString Ex;
    QString Codigo;
    QString Descricao;
    double AliqEst = 0;
    double AliqNac = 0;
    double AliqImp = 0;
    double AliqMun = 0;
    // The row's line in the file, counting the header as 0 (the number the load errors give).
    int Linha = 0;
};

using TZEDiIBPTaxRegistros = Colecao<TZEDiIBPTaxRegistro>;

// Called once per line that cannot be loaded, with the line as read and the message.
using TZEDiIBPTaxErroImportacao = std::function<void(const QString& ALinha, const QString& AErro)>;

class TZEDiIBPTax
{
public:
    TZEDiIBPTax() = default;

    TZEDiIBPTaxErroImportacao OnErroImportacao;
    QString Fonte;
    QString URLDownload;
    QStringList Arquivo;
    // Kept for the caller: no operation here reads them.
    QString Token;
    QString CNPJEmpresa;
    // The CA bundle the download's server is checked against (empty: the system's store).
    QString ArquivoCAs;

    const QString& VersaoArquivo() const { return versao_; }
    const QString& ChaveArquivo() const { return chave_; }
    // No date (a null date) when the first data line does not give them.
    QDate VigenciaInicio() const { return inicio_; }
    QDate VigenciaFim() const { return fim_; }

    TZEDiIBPTaxRegistros& Registros() { return registros_; }
    const TZEDiIBPTaxRegistros& Registros() const { return registros_; }

    // Loads the file (or, without a name and without lines, downloads `URLDownload`) and
    // interprets it; true when at least one row was loaded.
    bool AbrirTabela(const QString& arquivo);
    bool DownloadTabela();
    // Interprets the lines of `Arquivo`; the number of rows loaded.
    int InterpretarTabela();

    // The first row, in file order, of a code of one kind (`Tabela`), whatever its exception: a
    // product carries its NCM or service code alone. None for a blank or absent code.
    const TZEDiIBPTaxRegistro* Localizar(const QString& codigo, int tabela) const;

private:
    QString versao_;
    QString chave_;
    QDate inicio_;
    QDate fim_;
    TZEDiIBPTaxRegistros registros_;
};

// The fields of one line of the table, split at ";": a field opened by a double quote runs to
// its closing quote (two quotes inside stand for one), blanks and control characters after a
// ";" are skipped, and an empty line gives no field.
QStringList DividirLinhaIBPTax(const QString& linha);
// A rate as the published files write it: "," or "." as decimal separator, earlier separators
// taken for thousands; 0 when empty or unreadable.
double LerAliquotaIBPTax(const QString& texto);

} // namespace nfe
