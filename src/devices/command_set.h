#pragma once

#include "devices/pos_types.h"

#include <QByteArray>
#include <QSet>
#include <QStringList>
#include <string_view>
#include <vector>

class TZEDiPosPrinter;
class TZEDiPosPrinterClass;

// The bytes of one printer family, one field per function. `EspacoEntreLinhas` is a prefix:
// the spacing byte follows it.
struct TZEDiPosComandos
{
    QByteArray Beep, AlinhadoCentro, AlinhadoDireita, AlinhadoEsquerda, CorteParcial, DesligaAlturaDupla,
        DesligaInvertido, DesligaModoPagina, EspacoEntreLinhasPadrao, ImprimePagina, LigaAlturaDupla,
        LigaInvertido, FonteNormal, LigaCondensado, CorteTotal, EspacoEntreLinhas, LigaExpandido,
        DesligaCondensado, DesligaExpandido, DesligaItalico, DesligaNegrito, DesligaSublinhado, FonteA,
        FonteB, LigaItalico, LigaModoPagina, LigaNegrito, LigaSublinhado, PuloDeLinha, PuloDePagina, Zera;
    // Empties every field, then LF and FF for the line and page feeds.
    void Limpar();
};

// How many normal-font columns one condensed or expanded column is worth.
struct TZEDiPosRazaoColunaFonte
{
    double Condensada = 0.75;
    double Expandida = 2.0;
};

// A family of printers as data: its command bytes, the tags its printers lack, how it reads
// its status, and hooks only for what it builds its own way. A family names its parent, whose
// description applies first; a hook left empty is the parent's.
struct CampoComando
{
    QByteArray TZEDiPosComandos::*campo;
    std::string_view bytes;
};

// One bit rule of a status answer: when (byte & mascara) == valor, the status is added.
struct RegraStatus
{
    int byte; // 0-based position in the answer
    uint8_t mascara;
    uint8_t valor;
    TZEDiPosTipoStatus status;
};

struct LeituraStatus
{
    std::string_view comando;
    int bytes;                // answer length asked
    int minimo = 0;           // fewer bytes than this is a bad answer (a read error)
    bool soComCheque = false; // only on printers with a cheque station
    std::vector<RegraStatus> regras;
};

// The print-mode command (ESC ! n) some families build for font changes: the bit of each font
// kind (-1 none), and which kinds it covers.
struct ModoImpressao
{
    TZEDiPosFonteStatus tipos;
    int8_t bit[9];
    bool anexaItalico; // the italic command follows (the families without an italic bit)
};

struct DescricaoFamilia
{
    const char* classe;
    const char* nomeModelo;
    const DescricaoFamilia* pai = nullptr;
    std::vector<CampoComando> campos = {};
    std::vector<const char*> tagsAdicionadas = {};
    std::vector<const char*> tagsRemovidas = {};
    double razaoCondensada = 0; // 0: the parent's
    const ModoImpressao* modoImpressao = nullptr;
    // The status exchanges; the printer is activated first when `ativarAntesDoStatus`.
    const std::vector<LeituraStatus>* status = nullptr;
    bool ativarAntesDoStatus = false;

    QByteArray (*codBarras)(TZEDiPosPrinterClass&, const QByteArray& tag, const QByteArray& codigo) = nullptr;
    QByteArray (*qrCode)(TZEDiPosPrinterClass&, const QByteArray& codigo) = nullptr;
    QByteArray (*paginaCodigo)(TZEDiPosPrinterClass&, TZEDiPosPaginaCodigo pagina) = nullptr;
    QByteArray (*gaveta)(TZEDiPosPrinterClass&, int numero) = nullptr;
    QByteArray (*inicializa)(TZEDiPosPrinterClass&) = nullptr;
    QByteArray (*configuraModoPagina)(TZEDiPosPrinterClass&) = nullptr;
    QByteArray (*posicionaModoPagina)(TZEDiPosPrinterClass&, int x, int y) = nullptr;
    QByteArray (*selecionarCheque)(TZEDiPosPrinterClass&, bool lerMICR, int segundos) = nullptr;
    QByteArray (*ejetarCheque)(TZEDiPosPrinterClass&) = nullptr;
    QByteArray (*comandoLerCMC7)(TZEDiPosPrinterClass&, int segundos) = nullptr;
    QString (*lerCMC7)(TZEDiPosPrinterClass&) = nullptr;
    void (*configurar)(TZEDiPosPrinterClass&) = nullptr;
    QString (*lerInfo)(TZEDiPosPrinterClass&) = nullptr;
    QByteArray (*imprimirImagem)(TZEDiPosPrinterClass&, const QByteArray& raster, int largura,
                                 int altura) = nullptr;
    QByteArray (*logo)(TZEDiPosPrinterClass&) = nullptr;
    QByteArray (*gravarLogo)(TZEDiPosPrinterClass&, const QByteArray& raster, int largura,
                             int altura) = nullptr;
    QByteArray (*apagarLogo)(TZEDiPosPrinterClass&) = nullptr;
    void (*verificarKeyCodes)(TZEDiPosPrinterClass&) = nullptr;
};

// The families, each under the name of its command set.
extern const DescricaoFamilia TZEDiPosPrinterClassTexto;
extern const DescricaoFamilia TZEDiEscPosEpson;
extern const DescricaoFamilia TZEDiEscBematech;
extern const DescricaoFamilia TZEDiEscElgin;
extern const DescricaoFamilia TZEDiEscDaruma;
extern const DescricaoFamilia TZEDiEscDiebold;
extern const DescricaoFamilia TZEDiEscEpsonP2;
extern const DescricaoFamilia TZEDiEscCustomPos;
extern const DescricaoFamilia TZEDiEscPosStar;
extern const DescricaoFamilia TZEDiEscZJiang;
extern const DescricaoFamilia TZEDiEscGPrinter;
extern const DescricaoFamilia TZEDiEscDatecs;
extern const DescricaoFamilia TZEDiEscSunmi;

// The family a model prints with (the plain text one for ppTexto and ppExterno).
const DescricaoFamilia& FamiliaDoModelo(TZEDiPosPrinterModelo modelo);

// A command set: the engine that walks a family's description. Each operation answers from the
// family's data or hook, else from the parent's, else as the plain-text printer does (every
// command empty, bar codes and QR codes printed as their text). A command set supplied from
// outside (the printer's ModeloExterno) derives from it and overrides what it needs.
class TZEDiPosPrinterClass
{
public:
    TZEDiPosPrinterClass(TZEDiPosPrinter* impressora,
                         const DescricaoFamilia& familia = TZEDiPosPrinterClassTexto);
    virtual ~TZEDiPosPrinterClass();
    TZEDiPosPrinterClass(const TZEDiPosPrinterClass&) = delete;
    TZEDiPosPrinterClass& operator=(const TZEDiPosPrinterClass&) = delete;

    TZEDiPosComandos Comandos;
    TZEDiPosRazaoColunaFonte RazaoColunaFonte;
    // The tags the family's printers lack: the printer prints nothing for them, or a block's
    // content as it stands.
    const QSet<QByteArray>& TagsNaoSuportadas() const { return tagsNaoSuportadas_; }
    void NaoSuportarTag(const QByteArray& tag);
    void SuportarTag(const QByteArray& tag);
    // `codigo` is the tag's code in the printer's vocabulary, which answers without hashing.
    bool TagNaoSuportada(const QByteArray& tag, int codigo) const;
    QStringList InfoImpressora; // name=value lines filled by LerInfo
    QString NomeModelo;
    TZEDiPosPrinter* PosPrinter;
    bool Configurada = false; // a family that configures its printer on activation has done it

    const DescricaoFamilia& Familia() const { return familia_; }
    const char* NomeClasse() const { return familia_.classe; }

    void AdicionarInfo(const QString& nome, QString valor);
    void AdicionarInfoBool(const QString& nome, bool valor);
    QString Info(const QString& nome) const;
    QByteArray ComandoImagemArquivo(const QString& arquivo);
    QByteArray ComandoImagemStream(const QByteArray& bmp);
    void CarregarBMP(const QString& arquivo, QByteArray& raster, int& largura, int& altura);

    virtual void PreProcessar(QByteArray& texto);
    virtual void TrechoTexto(QByteArrayView trecho);
    virtual void PosProcessar(QByteArray& texto);
    virtual bool TraduzirTag(const QByteArray& tag, QByteArray& texto);
    virtual bool TraduzirTagBloco(const QByteArray& tag, const QByteArray& conteudo, QByteArray& texto);
    virtual QByteArray ComandoCodBarras(const QByteArray& tag, const QByteArray& codigo);
    virtual QByteArray ComandoQrCode(const QByteArray& codigo);
    virtual QByteArray ComandoEspacoEntreLinhas(int espaco);
    virtual QByteArray ComandoPaginaCodigo(TZEDiPosPaginaCodigo pagina);
    virtual QByteArray ComandoGaveta(int numero = 1);
    virtual QByteArray ComandoInicializa();
    virtual QByteArray ComandoPuloLinhas(int linhas);
    virtual QByteArray ComandoFonte(TZEDiPosTipoFonte tipo, bool ligar);
    virtual QByteArray ComandoConfiguraModoPagina();
    virtual QByteArray ComandoPosicionaModoPagina(int x, int y);
    virtual QByteArray ComandoSelecionarCheque(bool lerMICR, int segundos);
    virtual QByteArray ComandoEjetarCheque();
    virtual void Configurar();
    virtual void LerStatus(TZEDiPosPrinterStatus& status);
    virtual QString LerInfo();
    virtual QByteArray ComandoLerCMC7(int segundos);
    virtual QString LerCMC7();
    virtual QByteArray ComandoImprimirImagemRasterStr(const QByteArray& raster, int largura, int altura);
    virtual QByteArray ComandoLogo();
    virtual QByteArray GravarLogoRasterStr(const QByteArray& raster, int largura, int altura);
    virtual QByteArray ApagarLogo();
    virtual void VerificarKeyCodes();

    // The base sequence of ComandoInicializa: line spacing and code page of the printer.
    QByteArray InicializaBase();

private:
    template <typename Gancho> Gancho gancho(Gancho DescricaoFamilia::*membro) const;
    // The family's hook for an operation, else its parent's, called with these arguments; the
    // plain-text printer's answer when none has one.
    template <typename R, typename... Parametros, typename... Argumentos>
    R chamar(R (*DescricaoFamilia::*membro)(TZEDiPosPrinterClass&, Parametros...), R padrao,
             Argumentos&&... argumentos);

    const DescricaoFamilia& familia_;
    QSet<QByteArray> tagsNaoSuportadas_;
    std::vector<bool> naoSuportadaPorCodigo_;
};
