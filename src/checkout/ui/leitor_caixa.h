#pragma once

#include <QByteArray>
#include <QString>
#include <QTimer>
#include <functional>
#include <memory>

class QKeyEvent;
class QLineEdit;
class TesteLeitorSerial;

// The barcode reader on a serial port, read on the event loop: the digits that arrive build a
// code, which ends at a carriage return or line feed, or when the reader stays silent for a
// moment; each code is handed once to `entregar`, never joined to the next scan.
class TLeitorCaixa
{
public:
    explicit TLeitorCaixa(std::function<void(const QString&)> entregar);
    ~TLeitorCaixa();

    // `porta` is a system name or a device path; the line settings as the machine keeps them. A
    // port another reader of the program holds is refused.
    bool Abrir(const QString& porta, const QString& baud, const QString& dataBits, const QString& stopBits,
               QString& erro, const QString& paridade = {});
    void Fechar();
    bool Aberto() const;
    const TesteLeitorSerial* Porta() const { return porta_.get(); }
    // What arrived, as the port hands it over (public for the port's signal).
    void Receber(const QByteArray& dados);

    static constexpr int SilencioFimCodigoMs = 60;

private:
    void Entregar();
    std::function<void(const QString&)> entregar_;
    std::unique_ptr<TesteLeitorSerial> porta_;
    QString codigo_;
    QString nomePorta_;
    QTimer silencio_;
};

// The reader of this workstation's settings row (`LeitorPorta`, `LeitorSerial` and the line columns),
// opened for the screen that takes its codes; null when the machine has none, or (after the
// screen's message `recusa`, shown after the user's name) when the port cannot be opened.
inline constexpr const char* RecusaPortaLeitorCaixa =
    ", Um outro programa já está usando a porta, ou a mesma não existe";
inline constexpr const char* RecusaPortaLeitorBalcao =
    ", um outro programa já está usando a porta, ou a mesma não existe!";
std::unique_ptr<TLeitorCaixa> AbrirLeitorDaMaquina(std::function<void(const QString&)> entregar,
                                                   const QString& recusa = RecusaPortaLeitorCaixa);

// The keys of a point-of-sale entry field before it takes them: a blank (and "+" when `semMais`)
// dropped, "." typed as the decimal comma (only after a leading "*" when `pontoSoMultiplicador`),
// the characters the SQL upper-casing drops kept out, letters upper-cased. True when the key was
// handled here.
bool FiltrarTeclaEntrada(QLineEdit* entrada, const QKeyEvent* tecla, bool semMais, bool pontoSoMultiplicador);
