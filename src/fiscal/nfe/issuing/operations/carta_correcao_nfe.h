#pragma once

#include <QString>
#include <QStringList>

class Connection;
class TZEDiNFe;

// Correction letters (CC-e, the correction event 110110) of an authorised NF-e: the sequence of the
// note's letters kept in `danfecc` (1 for the first, then one more than the highest recorded, at most
// 19 per note), the event sent after the status service answers, and the letter recorded whatever
// SEFAZ answered (a refused letter still takes its number), the texts going to SQL escaped. The
// letter's row is written with its sequence before the letter goes out, so a second workstation
// writing a letter for the same note takes the next one; a letter that did not go out leaves none.

struct PedidoCartaCorrecaoNFe
{
    QString Danfe;        // the corrected note's `danfe` value ("<key>-nfe")
    QString Recno;        // its row's recno: the batch id
    QString Correcao;     // the text of "Carta de correção"
    QString CnpjEmitente; // the issuer's CNPJ (any punctuation)
    bool Homologacao = false;
};

enum class DesfechoCartaCorrecaoNFe {
    SemNota,    // no note chosen: "Nenhuma nota fiscal disponível."
    TextoCurto, // under 15 characters: the correction page is opened instead of sending
    Limite,     // 19 letters already recorded for the note
    Falhou,     // the status or event service failed: nothing recorded
    Registrada, // recorded; `cStat` says whether SEFAZ accepted it (135)
};

struct ResultadoCartaCorrecaoNFe
{
    DesfechoCartaCorrecaoNFe Desfecho = DesfechoCartaCorrecaoNFe::SemNota;
    int Sequencia = 0;
    int cStat = 0;
    QString Motivo;   // the first returned event's reason (with the clock hint for 578/579)
    QString Resposta; // the reply, as indented XML text
};

// Sends the letter with `componente` (already prepared for the company's NF-e) and records it.
ResultadoCartaCorrecaoNFe EnviarCartaCorrecaoNFe(TZEDiNFe& componente, const PedidoCartaCorrecaoNFe& pedido);

// The sequence number the next letter of the note takes.
int ProximaSequenciaCartaCorrecao(const QString& danfe, Connection* conexao = nullptr);

// The list of the note's letters, newest first ("Correções Enviadas").
QString SqlCartasCorrecao(const QString& danfe);
// The calculated "Resultado" of a letter from its stored reply.
QString ResultadoCartaCorrecao(const QString& xmlResposta);
// The counter under the text: "Preenchido: <n> caraceteres.".
QString ContadorCartaCorrecao(const QString& texto);

// The correction-letter schemas the page needs in the program's schemas folder, those of them still
// missing there, and their copy from the schemas shipped with the program (the current NF-e
// package): a file already present stays. The names that could not be copied.
QStringList SchemasCartaCorrecao();
QStringList SchemasCartaCorrecaoFaltando(const QString& pasta);
QStringList InstalarSchemasCartaCorrecao(const QString& pasta);
