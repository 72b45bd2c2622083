#pragma once

#include "boleto/engine/banco.h"
#include "boleto/engine/boleto_fc.h"
#include "boleto/engine/cedente.h"
#include "boleto/engine/configuracoes.h"
#include "boleto/engine/titulo.h"

#include <QDateTime>
#include <QIODevice>
#include <QObject>
#include <QPointer>
#include <functional>
#include <memory>
#include <vector>

// The events a bank's web service raises around its authentication: the token and its validity,
// which the handler may read and change.
using TZEDiWebServiceOnAntesAutenticar = std::function<void(QString& aToken, QDateTime& aValidadeToken)>;
using TZEDiWebServiceOnDepoisAutenticar = std::function<void(QString& aToken, QDateTime& aValidadeToken)>;

// The boleto component: the bank, the beneficiary and the titles; it prints them through a
// linked print component, writes them as a CNAB remittance and reads a bank return back into
// them.
class TZEDiBoleto : public QObject
{
public:
    explicit TZEDiBoleto(QObject* owner = nullptr);
    ~TZEDiBoleto() override;

    TZEDiBanco Banco{this};
    TZEDiCedente Cedente{this};
    TConfiguracoesBoleto Configuracoes;
    std::vector<std::unique_ptr<TZEDiTitulo>> ListadeBoletos;
    std::vector<std::unique_ptr<TZEDiBoletoRetornoWS>> ListaRetornoWeb;

    QString DirArqRemessa;
    QString NomeArqRemessa;
    QString PrefixArqRemessa;
    QString DirArqRetorno;
    QString NomeArqRetorno;
    int NumeroArquivo = 0;
    QDate DataArquivo;
    QDate DataCreditoLanc;
    bool LeCedenteRetorno = false;
    TZEDiLayoutRemessa LayoutRemessa = c400;
    bool ImprimirMensagemPadrao = true;
    bool RemoveAcentosArqRemessa = false;
    bool LerNossoNumeroCompleto = false;
    bool Homologacao = false;
    // What the reading of a return found wrong and read past (a header's invalid document, a
    // field the reading does not need left blank), each naming its line; emptied when a reading
    // starts.
    QStringList AvisosRetorno;
    // The beneficiary the return names, in each place its reader checks it against the account
    // (ValidarDadosRetorno): the branch and the account, or the branch and the beneficiary code.
    // Kept also when the reading takes the beneficiary from the file, so that whoever reads
    // for an account can refuse another account's file; emptied when a reading starts.
    struct BeneficiarioDoRetorno
    {
        QString agencia;
        QString conta;
        bool codigoCedente = false; // conta holds the beneficiary code
    };
    std::vector<BeneficiarioDoRetorno> BeneficiariosRetorno;
    // A reader's note of the beneficiary its file names; a field left blank names nothing.
    void NomearBeneficiarioRetorno(const QString& agencia, const QString& conta, bool codigoCedente)
    {
        if (!conta.trimmed().isEmpty())
            BeneficiariosRetorno.push_back({agencia.trimmed(), conta.trimmed(), codigoCedente});
    }
    QString KeySoftwareHouse;
    // Held for the banks' web services: asked for a token and its validity before they
    // authenticate (a token still valid spares the call), and told the token they were given.
    TZEDiWebServiceOnAntesAutenticar OnAntesAutenticar;
    TZEDiWebServiceOnDepoisAutenticar OnDepoisAutenticar;
    QPointer<QObject> MAIL;

    TZEDiBoletoFCClass* ZEDiBoletoFC() const { return fc_; }
    void SetZEDiBoletoFC(TZEDiBoletoFCClass* fc);

    TZEDiTitulo* CriarTituloNaLista();
    void Imprimir();
    QString GerarRemessa(int numeroRemessa);
    QString GerarRemessaStream(int numeroRemessa, QIODevice& saida);
    void LerRetorno(QIODevice* entrada = nullptr);
    void ChecarDadosObrigatorios();
    void MontarMensagensPadrao(TZEDiTitulo& titulo, QStringList& mensagens);
    TZEDiTipoCobranca GetTipoCobranca(int numeroBanco, const QString& codigoComplementar = {}) const;

    // The moment the files take as "now" (today's date in headers and names).
    QDateTime Agora() const { return relogio_ ? relogio_() : QDateTime::currentDateTime(); }
    void SetRelogio(std::function<QDateTime()> relogio) { relogio_ = std::move(relogio); }

private:
    QPointer<TZEDiBoletoFCClass> fc_;
    std::function<QDateTime()> relogio_;
    void lerLinhas(const QStringList& linhas, const QString& rotulo);
    // The remittance's bytes and the file's name, every check of GerarRemessaStream made.
    QString montarRemessa(int numeroRemessa, QByteArray& bytes);
};

// A beneficiary document read from a return's header that is no valid CPF or CNPJ (zeros where the
// bank leaves it out) says nothing of whose file it is: it is reported in AvisosRetorno and the
// answer is true, so the reader neither compares nor takes it and reads the titles.
bool AvisarDocumentoInvalidoDoRetorno(TZEDiBoleto& boleto, const QString& documento);

// The most records a return holds (its records' sequence numbers have six digits), and so the
// longest file: each record of the longer layout's 400 positions and its line end.
inline constexpr qint64 MaximoRegistrosRetorno = 999999;
inline constexpr qint64 MaximoBytesRetorno = MaximoRegistrosRetorno * 402;

// The lines of a return file read from a device: Windows-1252 as the banks write it, or UTF-8
// when the bytes are valid UTF-8 with accented letters and the first line has its record length
// that way (or only that way). Blank lines and an end-of-file mark after the last record are
// dropped. Two passes, each line kept once: the first tells how the file is written, the second
// decodes it. A device longer than a return can be is refused, named by `rotulo`, before its
// lines are read.
QStringList LinhasDoRetorno(QIODevice& entrada, const QString& rotulo);
