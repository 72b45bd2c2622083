#pragma once

#include "printing/ui/envio_email.h"

#include <QDialog>
#include <QPointer>

class QComboBox;
class QFrame;
class QLabel;
class QLineEdit;
class QListWidget;
class QPlainTextEdit;
class QPushButton;
class QTableWidget;
class QTextBrowser;

// The window through which a user sends an e-mail: the message (a ready HTML page or a free
// text) shown as it will go, recipients typed or taken from the proposals and the contact
// lists, attachments, and the shop's SMTP account for supervisors.
class TFormEmailEnviar : public QDialog
{
    Q_OBJECT
public:
    explicit TFormEmailEnviar(QWidget* parent = nullptr);
    ~TFormEmailEnviar() override;

    // The message is the HTML file; send mode "N" sends at once with the account given,
    // without showing the window; any other mode shows it modally.
    void CriarEmailUnico(const QString& arquivoHtml, const QString& pagina, const QString& modoEnvio = {},
                         const ContaEmail& conta = {});
    // A free message to the customer: the text given, or else the global hand-over memo, in a
    // small page.
    void CriarEmail(const QString& cliente, const QStringList& texto = {});

    QPlainTextEdit* EdDestino;
    QComboBox* ListaDestino;
    QLineEdit* Assunto;
    QPlainTextEdit* Copia;
    QComboBox* ListaCopia;
    QLineEdit* EmailAssinatura;
    QLineEdit* EdFoco;
    QListWidget* lstAnexos;
    QStringList ImageFilesMemo;
    // What the mail is about (a document's number and its company): named in the service entry
    // a rejected mail opens.
    QString Referencia1, Referencia2;
    QStringList MemoEmail;
    QTextBrowser* WebBrowser1;
    QLabel* Status;
    QPushButton *BtSiga, *BtConfig, *BtLista, *BtSaida;

    // Contact lists.
    QFrame* PnLista;
    QLineEdit* NomePesquisa;
    QLabel* LbPesquisa;
    QTableWidget* Lista;
    QTableWidget* Contatos;
    QString tipoLista;

    // SMTP settings.
    QFrame* PnConfig;
    QLineEdit *CfServidor, *CfConta, *CfSenha, *CfPorta;
    QComboBox* CfProtocolo;

    void BtEnviarClick();
    void BtConfigClick();
    void GravarClick();
    void BtTipoClick(const QString& tipo);
    void AtualizarLista(const QString& texto);
    void Transferir(QTableWidget* origem, QPlainTextEdit* destino);
    void EscolherProposta(const QString& proposta, QPlainTextEdit* destino);

    ContaEmail conta;
    // True once BtEnviarClick handed the message to the sender.
    bool enviado = false;
    bool resultadoEnvio = false;

private:
    void mostrarMensagem(const QString& arquivoPagina);
    void mostrarModal();
    void carregarContatos(int linha);
};

// The open composition window, read by the sender for its attachment list.
extern QPointer<TFormEmailEnviar> FormEmailEnviar;
