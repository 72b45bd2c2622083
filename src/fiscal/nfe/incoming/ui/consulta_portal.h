#pragma once

#include "fiscal/nfe/incoming/pagina_portal.h"

#include <QDialog>
#include <QString>

class QLabel;
class QPushButton;

// The outcome of the portal page.
struct TFSCConsultaNFeResposta
{
    bool sucesso = false;
    QString mensagem;
};

// "Recupera XML": the national portal's consultation page of an access key. The page is fetched
// over verified TLS and read at once when it is already the result; the page that asks for a person
// (its captcha) opens in the system's browser, and the page the user saves there is read back.
class TFSCConsultaNFe : public QDialog
{
    Q_OBJECT
public:
    TFSCConsultaNFe(const QString& chave, const QString& pasta, QWidget* parent = nullptr);

    // The portal's address (setting "portalnfeendereco"; the national portal by default).
    static QString EnderecoPortal();

    void BuscarClick();
    void AbrirNavegadorClick();
    void LerPaginaSalvaClick();

    QLabel* panelStatus;
    QPushButton* BtBuscar;
    QPushButton* BtNavegador;
    QPushButton* BtLerPagina;
    QPushButton* BtSaida;
    TFSCConsultaNFeResposta Resposta;

private:
    void concluir(const PaginaPortal& pagina);
    QString chave_, pasta_;
};

// Shows the form modally; a form not ended with OK says "Consulta cancelada pelo usuário".
TFSCConsultaNFeResposta RecuperarXmlPortal(const QString& chave, const QString& pasta,
                                           QWidget* parent = nullptr);
