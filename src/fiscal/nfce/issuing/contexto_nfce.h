#pragma once

#include "fiscal/dfe/tipos_dfe.h"

#include <QDateTime>
#include <QString>
#include <QStringList>

class TZEDiNFe;

// The NFC-e engine's state for the one sale being issued (main thread only): who issues, who
// receives, the movement, and the company's NFC-e settings. The issuing clears it and the
// preparation (preparar_nfce.h) fills it.
struct ContextoNFCe
{
    // Set when the sale is issued at the checkout (messages and progress shown), clear when the
    // contingency menu issues it in batch.
    bool EmissaoInterativa = false;
    // Cleared while the NF-e form sets the component up: its settings read tells the certificate's
    // expiry itself, once and by the program's date.
    bool AvisarVencimentoCertificado = true;

    // The company (its description) the component was last prepared for: its receipt settings
    // are read from that company's section of the settings file.
    QString Empresa;
    int IdEmpresa = 0;
    QString CnpjEmitente, IeEmitente, RazaoSocialEmitente, FantasiaEmitente, CidadeEmitente, EnderecoEmitente,
        NumeroEmitente, ComplementoEmitente, BairroEmitente, UfEmitente, CepEmitente, TelefoneEmitente;
    int CodigoCidadeEmitente = 0;
    QStringList LeitoresXml;

    QString FantasiaDestinatario, NomeDestinatario, ChaveDestinatario, CnpjDestinatario, CpfDestinatario,
        CepDestinatario, UfDestinatario, EmailDestinatario, AtividadeDestinatario, EnderecoDestinatario,
        NumeroDestinatario, BairroDestinatario, CidadeDestinatario, TelefoneDestinatario, IeDestinatario,
        PaisDestinatario, DocumentoDestinatario;
    int CodigoCidadeDestinatario = 0;

    QString ModeloMovimento, NaturezaMovimento, MaquinaMovimento, NumeroNFCe, DataEmissao, DataHoraEmissao,
        AcrescimoTotal, Importacao, CodigoNumerico;
    int RecnoMovimento = 0;
    QStringList InformacoesComplementares;

    QString Crt = QStringLiteral("3");
    int AmbienteNFCe = 0;     // 0 production, 1 homologation
    int TipoDanfeNFCe = 0;    // 0 portrait, 1 landscape
    int FormaEmissaoNFCe = 0; // index of TpcnTipoEmissao: 0 teNormal ... 8 teOffLine
    QString MotivoContingencia, DataHoraContingencia;
    // The database server's moment read to date the note last built here: the rows written for
    // that note are dated by it, so one issue reads the server's clock once.
    QDateTime MomentoEmissaoLido;
    QString VersaoLayout = QStringLiteral("4.00");

    TpcnTipoEmissao FormaEmissao() const { return TpcnTipoEmissao(FormaEmissaoNFCe); }
    // "Produção" for the production environment, "Homologação" otherwise.
    QString TextoAmbiente() const;
};

ContextoNFCe& ContextoNFCeGlobal();
// The shared NFC-e component of the engine (model NFC-e), main thread only.
TZEDiNFe& ComponenteNFCe();

// For as long as it lives, the calling thread's NFC-e routines work on `componente` and
// `contexto` instead of the shared ones: the re-send pass issues on a thread of its own, never
// touching the checkout's component.
class EmissaoNFCeDaThread
{
public:
    EmissaoNFCeDaThread(TZEDiNFe& componente, ContextoNFCe& contexto);
    ~EmissaoNFCeDaThread();
    EmissaoNFCeDaThread(const EmissaoNFCeDaThread&) = delete;
    EmissaoNFCeDaThread& operator=(const EmissaoNFCeDaThread&) = delete;

private:
    friend ContextoNFCe& ContextoNFCeGlobal();
    friend TZEDiNFe& ComponenteNFCe();
    TZEDiNFe& componente_;
    ContextoNFCe& contexto_;
    EmissaoNFCeDaThread* anterior_;
};
