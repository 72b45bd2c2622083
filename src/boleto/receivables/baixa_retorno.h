#pragma once

#include "boleto/engine/decimal.h"
#include "boleto/engine/tipo_ocorrencia.h"

#include <QDate>
#include <QHash>
#include <QSet>
#include <QString>
#include <QStringList>
#include <cstddef>
#include <vector>

class TZEDiBoleto;

// What the multiple-settlement screen asks of the automatic settlement ("baixa automática").
struct ParametrosBaixaRetorno
{
    QString arquivo;        // the return file's name
    QString pasta;          // its folder
    bool detalhado = false; // the bank's occurrence and motive texts of every title and the totals
    bool usarDataCredito = false;
    // The tariff entry ("Plano de Contas", "Centro de Resultado"); both needed, else no entry.
    QString tarifaPlano, tarifaCentro;
    // The interest entry, likewise.
    QString jurosPlano, jurosCentro;
    QString conta; // the bank account (`clienteconta`)
};

// The settlement of the receivables of an account from a bank return file. The file is read
// through the boleto component, whose bank is taken from the file's header (a file of another bank
// than the account's, or one that names another beneficiary than the account, is refused before
// anything is settled); each title is matched
// by its boleto number to an open or settled receivable of the account. An open one is settled
// with its tariff and interest entries, and only while it is still open, in units of work of a
// few hundred titles that are reported once written (a failed title still leaves the titles
// before it settled and reported, as it would title by title): a
// second import of the file, or another workstation importing it at the same time, settles
// nothing twice. A title without the date it would be settled on is reported and left open.
// Every step is reported in lines; the report goes to the activity log at the end, also when the
// run stops on an error.
class TBaixaRetornoBanco
{
public:
    TBaixaRetornoBanco(TZEDiBoleto& boleto, ParametrosBaixaRetorno parametros, QStringList& relatorio);

    // Both steps, then the totals and the log row.
    void executar();
    // Prepares the component for the account's bank, reads the file and looks up the
    // receivables of its titles.
    void ler();
    // Settles the titles read, in file order.
    void baixar();
    // The totals and the log row.
    void concluir();

    int baixados() const { return baixados_; }
    int lancamentos() const { return lancamentos_; }

private:
    // The amounts, the receivable's and the title's, are exact decimals from the column and the
    // file to the statements and the report: no floating point decides a cent of them.
    struct Recebivel
    {
        QString recno, documento, empresa, cliente, clienteConta, tipo;
        boleto::Decimal valorPrevisto;
    };
    struct TituloLido
    {
        QString numero, codigo, ocorrencia, motivos;
        boleto::Decimal recebido, juros, tarifa;
        QDate dataBaixa;
        bool zerado = false;
        // A value received on a line whose occurrence means no payment.
        bool semPagamento = false;
    };

    // What became of a title of the file.
    enum class Desfecho { Zerado, NaoLocalizado, JaBaixado, SemData, Baixado };
    void localizar();
    void detalhes(const TituloLido& t);
    // What the title comes to before it is written: settled in this unit already counts as settled.
    Desfecho desfecho(const TituloLido& t, const QSet<QString>& baixadosNaUnidade) const;
    // Settles titles inicio to fim (not included) in one unit of work and reports them.
    void baixarTrecho(std::size_t inicio, std::size_t fim);
    void relatarTrecho(std::size_t inicio, std::size_t fim, const std::vector<Desfecho>& desfechos,
                       const std::vector<int>& novos);
    boleto::Decimal valorDaBaixa(const TituloLido& t, const Recebivel& r) const;
    // Of the receivables given by key, those still open, locked for the unit of work.
    QSet<QString> abertosTravados(const QStringList& recnos);
    // The tariff and interest entries of a settled receivable: how many were written.
    int lancarEntradas(const TituloLido& t, const Recebivel& r);
    void relatarBaixa(const TituloLido& t, const Recebivel& r);
    void relatarBaixado(const TituloLido& t, const Recebivel& r);
    // Inserts the tariff (kind "3") or interest (kind "4") entry of a settled receivable.
    void lancar(const Recebivel& r, const QString& numero, boleto::Decimal valor, const QString& tipo,
                const QString& plano, const QString& centro, const QString& historico);

    TZEDiBoleto& boleto_;
    ParametrosBaixaRetorno p_;
    QStringList& relatorio_;
    std::vector<TituloLido> titulos_;
    QHash<QString, Recebivel> recebiveis_; // by boleto number: the first row of the account
    QHash<QString, int> totais_;
    int baixados_ = 0;
    int lancamentos_ = 0;
};

// The boleto number of a title: the nosso número's digits without leading zeros ("0" for only
// zeros), of any length; a text with other characters is kept as it is, trimmed.
QString NumeroBoletoRetorno(const QString& nossoNumero);

// The occurrence codes counted in the totals, in their order.
const QStringList& OcorrenciasTotalizadas();
// The return occurrences that mean the title was paid (in full, on line, at the notary, after a
// write-off, by cheque or to the account): the only ones a line without a received value may
// settle at the expected value ("baixausarvalorprevisto"). A partial or conditional payment is not
// among them.
bool OcorrenciaDePagamento(TZEDiTipoOcorrencia tipo);
