#pragma once

#include "devices/command_set.h"
#include "devices/pos_types.h"
#include "devices/tag_processor.h"
#include "devices/zedi_device.h"

#include <QStringList>
#include <algorithm>
#include <functional>
#include <memory>

class TZEDiPosPrinterHook;

class TZEDiConfigQRCode
{
public:
    int Tipo() const { return tipo_; } // QR model, 1 or 2
    void SetTipo(int valor) { tipo_ = std::clamp(valor, 1, 2); }
    int LarguraModulo() const { return largura_; } // module size in dots, 1 to 16
    void SetLarguraModulo(int valor) { largura_ = std::clamp(valor, 1, 16); }
    int ErrorLevel() const { return nivel_; } // 0 to 3: L, M, Q, H
    void SetErrorLevel(int valor) { nivel_ = std::clamp(valor, 0, 3); }

private:
    int tipo_ = 2;
    int largura_ = 4;
    int nivel_ = 0;
};

// A logo stored in the printer, chosen by two key codes, with its magnification.
struct TZEDiConfigLogo
{
    bool IgnorarLogo = false;
    uint8_t KeyCode1 = 32;
    uint8_t KeyCode2 = 32;
    uint8_t FatorX = 1;
    uint8_t FatorY = 1;
};

// The drawer kick's pulse times, and whether the printer reports the drawer sensor inverted.
struct TZEDiConfigGaveta
{
    bool SinalInvertido = false;
    uint8_t TempoON = 50;
    uint8_t TempoOFF = 200;
};

// The page-mode print region.
struct TZEDiConfigModoPagina
{
    int Largura = 0;
    int Altura = 0;
    int Esquerda = 0;
    int Topo = 0;
    TZEDiPosDirecao Direcao = dirEsquerdaParaDireita;
    uint8_t EspacoEntreLinhas = 0;
};

// The lines a caller lays a receipt out in; Imprimir prints and empties them. With the
// printer's LinhasBuffer above 0 the buffer prints itself once it holds more lines.
class TZEDiPosBuffer
{
public:
    void Add(const QString& linha);
    void Append(const QStringList& linhas);
    void Clear() { linhas_.clear(); }
    int Count() const { return int(linhas_.size()); }
    const QStringList& Linhas() const { return linhas_; }
    std::function<void()> AoAlterarBuffer;

private:
    QStringList linhas_;
};

// The receipt printer. Callers write receipts as text with tags ("<n>", "</corte>", a
// "<qrcode>" block); the printer turns each tag into the bytes of its family (Modelo), the
// text into its code page, and sends the result through its device port. It also reads the
// printer's status and information and computes the column counts and heights receipts are
// laid out with. Everything blocks the caller's thread while the port is written or read.
class TZEDiPosPrinter
{
public:
    TZEDiPosPrinter();
    ~TZEDiPosPrinter();
    TZEDiPosPrinter(const TZEDiPosPrinter&) = delete;
    TZEDiPosPrinter& operator=(const TZEDiPosPrinter&) = delete;

    TZEDiPosPrinterModelo Modelo() const { return modelo_; }
    void SetModelo(TZEDiPosPrinterModelo modelo);
    QString Porta() const { return Device.Porta(); }
    void SetPorta(const QString& porta) { Device.SetPorta(porta); }
    TZEDiDevice Device;

    TZEDiPosPaginaCodigo PaginaDeCodigo = pc850;
    int ColunasFonteNormal = 48;
    uint8_t EspacoEntreLinhas = 0; // dots; 0 the printer's own
    TZEDiECFConfigBarras ConfigBarras;
    TZEDiConfigQRCode ConfigQRCode;
    TZEDiConfigLogo ConfigLogo;
    TZEDiConfigGaveta ConfigGaveta;
    TZEDiConfigModoPagina ConfigModoPagina;
    int LinhasEntreCupons = 21; // blank lines before a cut and for "</pular_linhas>"
    bool CortaPapel = true;     // false: the cut tags feed paper but do not cut
    TZEDiPosTipoCorte TipoCorte = ctTotal;
    bool TraduzirTags() const { return tags_.TraduzirTags; }
    void SetTraduzirTags(bool valor) { tags_.TraduzirTags = valor; }
    bool IgnorarTags() const { return tags_.IgnorarTags; }
    void SetIgnorarTags(bool valor) { tags_.IgnorarTags = valor; }
    int LinhasBuffer = 0;
    bool ControlePorta = false;       // open the port for each send or read, and close it after
    bool VerificarImpressora = false; // read the status before printing and refuse on a fault
    std::function<void(const QString& linha, bool& tratado)> OnGravarLog;
    QString ArqLOG;
    // Sees every text before it goes to the port; `tratado` keeps it from the port.
    std::function<void(const QByteArray& texto, bool& tratado)> OnEnviarStringDevice;

    TZEDiPosBuffer Buffer;
    int Alinhamento = 0; // 0 left, 1 centre, 2 right, as the tags sent set it
    TZEDiPosFonteStatus FonteStatus{ftNormal};
    bool ModoPaginaLigado = false;
    bool Inicializada = false; // the initialisation sequence reached the printer since activation
    // Read from the printer's information: -2 not read yet, -1 the port cannot be read.
    int Guilhotina = -2;
    int Cheque = -2;
    int Autenticacao = -2;
    int MICR = -2;

    // A command set supplied from outside, used for ppExterno (never owned).
    TZEDiPosPrinterClass* ModeloExterno = nullptr;
    TZEDiPosPrinterClass& ClasseComandos() const { return *comandos_; }
    const TZEDiPosComandos& Comandos() const { return comandos_->Comandos; }
    const QSet<QByteArray>& TagsNaoSuportadas() const { return comandos_->TagsNaoSuportadas(); }
    TZEDiTagProcessor& TagProcessor() { return tags_; }
    TZEDiPosPrinterHook* Hook() const { return hook_.get(); }

    bool Ativo() const { return ativo_; }
    void SetAtivo(bool ativo);
    void Ativar();
    void Desativar();

    void Imprimir(const QString& texto = {}, bool pulaLinha = false, bool decodificarTags = true,
                  bool codificarPagina = true, int copias = 1);
    void EnviarStringDevice(const QByteArray& texto);
    TZEDiPosPrinterStatus LerStatusImpressora(int tentativas = 1);
    QString LerInfoImpressora();
    int CaracteristicaCheque();

    int GetColunasFonteCondensada() const;
    int GetColunasFonteExpandida() const;
    int ColunasFonteAtual() const;
    int CalcularAlturaTexto(int linhas) const;
    int CalcularAlturaQRCode(const QString& texto) const;
    QString ConfigurarModoPagina(int esquerda, int topo, int altura, int largura,
                                 TZEDiPosDirecao direcao) const;

    // The exchange every command set reads through: purges, sends the command, reads a count
    // of bytes or up to a one-byte terminator.
    QByteArray TxRx(const QByteArray& comando, int bytesOuTerminador = 0, int timeOut = 0,
                    bool usarTerminador = false);
    bool PodeLerDaPorta() const;

    QByteArray TraduzirTag(const QByteArray& tag);
    QByteArray TraduzirTagBloco(const QByteArray& tag, const QByteArray& conteudo);
    QByteArray CodificarPaginaDeCodigo(const QString& texto) const;

    void RegistrarLog(const QString& linha, bool carimbo = true);
    bool LogAtivo() const { return OnGravarLog || !ArqLOG.isEmpty(); }

private:
    void registrarTags();
    // The translations, with what the tag does already known (its code in the vocabulary).
    QByteArray traduzirTag(const QByteArray& tag, int tagPos);
    QByteArray comandoDaTag(int tagPos);
    QByteArray traduzirTagBloco(const QByteArray& tag, int tagPos, const QByteArray& conteudo);
    void atualizarEstadoFonte(int tagPos);
    QByteArray processarImagem(const QByteArray& conteudo);
    QByteArray processarPosicaoModoPagina(const QByteArray& conteudo);
    void ativarPorta();
    // Runs a read with the printer active and its port open, then puts both back.
    void comAPortaAberta(const std::function<void()>& leitura);
    void desativarPorta();
    void carregarCaracteristicas();
    void configurarHook();
    void liberarHook();

    TZEDiPosPrinterModelo modelo_ = ppTexto;
    bool ativo_ = false;
    std::unique_ptr<TZEDiPosPrinterClass> proprio_;
    TZEDiPosPrinterClass* comandos_ = nullptr;
    TZEDiTagProcessor tags_;
    std::unique_ptr<TZEDiPosPrinterHook> hook_;
    QString marcaHook_;
    std::function<void(const QByteArray&, bool&)> enviarSalvo_;
};
