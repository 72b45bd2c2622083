#pragma once

#include "platform/net/file_transfer.h"

#include <QString>
#include <QStringList>
#include <functional>
#include <memory>

// "S" after a transfer completed, "N" after a failure or a cancel, empty while none ended.
extern QString& ResultadoTransferencia;

// What the transfer window shows of a transfer; every call has a do-nothing default, so a
// transfer runs the same without a window.
class ObservadorTransferencia
{
public:
    virtual ~ObservadorTransferencia() = default;
    // The connection is being opened: the window shows itself.
    virtual void mostrar() {}
    // A silent transfer: the window stays off the screen and updates nothing.
    virtual void foraDaTela() {}
    virtual void tarefa(const QString& legenda, const QString& titulo) { (void)legenda, (void)titulo; }
    // A line of the client's log; `selecionar` moves the list's selection to it.
    virtual void linhaLog(const QString& linha, bool selecionar) { (void)linha, (void)selecionar; }
    // The size expected of the file about to move (the gauge's maximum).
    virtual void tamanhoEsperado(qint64 bytes) { (void)bytes; }
    virtual void inicioTrabalho() {}
    // Bytes moved so far; false cancels the transfer.
    virtual bool trabalho(qint64 bytes)
    {
        (void)bytes;
        return true;
    }
    virtual void fimTrabalho() {}
    // Files done of a multi-file download (the vertical gauge).
    virtual void etapa(int maximo, int posicao) { (void)maximo, (void)posicao; }
    // The operation ended: the window closes.
    virtual void fechar() {}
};

// The transfer window for a routine without a window of its own (BaixarArquivo and the FTP
// file routines); installed by the program at start-up. Without one, transfers run unseen.
extern std::function<std::unique_ptr<ObservadorTransferencia>()> CriarJanelaTransferencia;

// One FTP operation with the system's messages: sending, receiving one or several files, or
// removing one, on the maker's download server (`HostDownload`, `UsuarioDownload`,
// `SenhaDownload`) or on an area the caller names. Reading also works from an HTTP(S) address.
// Each operation leaves "S" or "N" in `ResultadoTransferencia` and closes the window.
class TransferenciaFtp
{
public:
    explicit TransferenciaFtp(ObservadorTransferencia* observador = nullptr);

    void ConexaoProvedor(const QString& host, const QString& usuario, const QString& senha);
    // What the files received are for, and so how large they may be and how long they may take
    // (a support file unless told otherwise).
    TransferenciaFtp& Finalidade(TransferPurpose finalidade)
    {
        cliente_.setPurpose(finalidade);
        return *this;
    }
    void InternetEnviar(const QString& pastaLocal, const QString& pastaRemota, const QString& arquivo);
    void InternetEnviarGeral(const QString& pastaLocal, const QString& pastaRemota, const QString& arquivo,
                             const QString& host, const QString& usuario, const QString& senha);
    void InternetReceber(const QString& pastaLocal, const QString& caminhoRemoto, const QString& arquivoLocal,
                         const QString& semEfeito, const QString& host, const QString& usuario,
                         const QString& senha, const QString& mostrarErros);
    void InternetReceberGeral(const QString& pastaLocal, const QString& pastaRemota, const QString& arquivo,
                              const QString& host, const QString& usuario, const QString& senha);
    // Downloads each remote path of the maker's server to the local path at the same position.
    // `avancar`, when given, is the caller's gauge step; otherwise the window's own steps move.
    // A failure is raised to the caller (NetError), after "N" and the window's closing.
    void InternetReceberVarios(const QStringList& remotos, const QStringList& locais,
                               const std::function<void()>& avancar = {});
    void InternetRemover(const QString& semEfeito, const QString& pastaRemota, const QString& arquivo);
    void InternetRemoverGeral(const QString& pastaRemota, const QString& arquivo, const QString& host,
                              const QString& usuario, const QString& senha);

    bool conectado() const { return cliente_.connected(); }

    // The size a detailed listing line gives the named file (MLSD facts); -1 when the line is
    // not the file's or has no size.
    static qint64 TamanhoNaListagem(const QString& linha, const QString& arquivo);

private:
    bool conectar(const QString& host, const QString& usuario, const QString& senha);
    void receber(const QString& pastaLocal, const QString& pastaRemota, const QString& nome,
                 const QString& localArquivo, const QString& prefixo, bool mostrarErros);
    void enviar(const QString& pastaLocal, const QString& pastaRemota, const QString& arquivo,
                const QString& host, const QString& usuario, const QString& senha, const QString& prefixo);
    void remover(const QString& pastaRemota, const QString& arquivo, const QString& host,
                 const QString& usuario, const QString& senha, const QString& prefixo);
    void fechar();

    ObservadorTransferencia padrao_;
    ObservadorTransferencia* obs_;
    FileTransfer cliente_;
    QString servidor_;
};
